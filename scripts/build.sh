#!/usr/bin/env bash
# Configures and builds the project into build/ (Release with debug info, ccache, Ninja).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
build="${SHUOLAN_BUILD_DIR:-$root/build}"
# Paths inside the tree are hashed relative to it, so clones share the compiler cache.
export CCACHE_BASEDIR="$root"
# The targets use precompiled headers, which ccache only caches with these allowances.
export CCACHE_SLOPPINESS="pch_defines,time_macros"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "$(nproc)" "$@"
