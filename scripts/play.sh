#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the game and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=Release -DWIGGAN_BUILD_TESTS=OFF \
  -DWIGGAN_BUILD_BENCH=OFF >/dev/null
cmake --build build/play -j "$(nproc)"
exec build/play/wiggan
