#!/usr/bin/env bash
# Runs the Jet front end's libFuzzer target for SECONDS (default 300), seeded with the statements of
# tests/platform/jet/corpus. Needs clang and libclang-rt-14-dev, which scripts/packages.txt does not
# list: the suite itself builds with the default compiler. Inputs that break a rule are kept in
# build-fuzz/crashes/; each belongs in the crash table of tests/platform/jet/JetFrontEndFuzzTest.cpp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds="${1:-300}"
build="${SHUOLAN_FUZZ_BUILD_DIR:-$root/build-fuzz}"
export CCACHE_BASEDIR="$root"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSHUOLAN_BUILD_BENCH=OFF
fi
cmake --build "$build" --target jet_fuzzer
corpus="$build/corpus"
mkdir -p "$corpus" "$build/crashes"
n=0
while IFS= read -r line; do
  n=$((n + 1))
  printf '%s' "$line" > "$corpus/seed-$n"
done < "$root/tests/platform/jet/corpus/statements.txt"
exec "$build/tests/jet_fuzzer" "$corpus" -max_total_time="$seconds" -max_len=1024 -timeout=10 \
  -artifact_prefix="$build/crashes/" -print_final_stats=1
