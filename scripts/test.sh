#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds everything and runs every test: the benchmarks briefly, the
# fuzzer for a bounded time, the tests under AddressSanitizer and UndefinedBehaviorSanitizer, and
# last the plain build's tests, whose CTest summary closes the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh

jobs="$(nproc)"
export CTEST_OUTPUT_ON_FAILURE=1

echo "== build (release)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWIGGAN_WERROR=ON >/dev/null
cmake --build build/release -j "$jobs"

echo "== build (address and undefined-behaviour sanitizers)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWIGGAN_WERROR=ON -DWIGGAN_SANITIZE=ON \
  -DWIGGAN_BUILD_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"

if [ -f tests/fuzz/run.sh ]; then
  echo "== fuzz"
  bash tests/fuzz/run.sh "$root/build/fuzz"
fi

echo "== benchmarks"
for b in build/release/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_min_time=0.2 --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true
done

echo "== tests (sanitizers)"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build/asan -j "$jobs" --timeout 600 -E '^xvfb\.'

echo "== tests"
ctest --test-dir build/release -j "$jobs" --timeout 600
