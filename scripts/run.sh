#!/usr/bin/env bash
# Builds the program and starts it. Arguments go to the program (for example --home DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" --target shuolan-hr
exec "${SHUOLAN_BUILD_DIR:-$root/build}/src/shuolan-hr" "$@"
