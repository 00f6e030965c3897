#!/usr/bin/env bash
# Builds the score-file fuzzer with clang and runs it for about 30 seconds on a copy of the
# committed corpus; any crash or failed check makes this script fail.
# Usage: tests/fuzz/run.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${1:?usage: run.sh BUILD_DIR}")"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DWIGGAN_BUILD_FUZZ=ON \
  -DWIGGAN_BUILD_APP=OFF -DWIGGAN_BUILD_TESTS=OFF -DWIGGAN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_scores

# The fuzzer adds what it finds to its corpus folder, so it works on a copy.
work="$build/fuzz-run"
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
cp "$root"/tests/fuzz/corpus/* "$work/corpus/"

"$build/tests/fuzz/fuzz_scores" -max_total_time=30 -max_len=4096 -timeout=10 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus"
