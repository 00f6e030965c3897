#!/usr/bin/env bash
# Sets up a Debian 12 machine with what building and playing need, builds the game and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh play
cmake --preset play >/dev/null
cmake --build --preset play
exec build/play/wiggan
