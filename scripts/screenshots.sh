#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's screenshots of the real program on a virtual X screen: the options dialog,
# a level in play and the high-score table, into docs/screenshots/.
# Usage: bash scripts/screenshots.sh [path to the built wiggan, default build/release/wiggan]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/build/release/wiggan}"
out="$root/docs/screenshots"

if [ -z "${WIGGAN_XVFB:-}" ]; then
  [ -x "$program" ] || { echo "no program at $program; build it first (bash scripts/test.sh)"; exit 1; }
  exec bash "$root/scripts/xvfb.sh" bash "$0" "$(readlink -f "$program")"
fi

mkdir -p "$out"
# A copy of its own, so the score file this run seeds stays out of the build folder.
work="$(mktemp -d)"
cp "$program" "$work/wiggan"
"$work/wiggan" >"$work/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

shot() { import -window "$1" -strip "$out/$2"; echo "$out/$2"; }
click() { xdotool mousemove --window "$main" "$1" "$2" click 1; }

main="$(timeout 30 xdotool search --sync --onlyvisible --name '^Wiggan$')"

# New Game opens the options dialog, which carries the same title as the main window.
click 22 386
options=""
for _ in $(seq 1 100); do
  options="$(xdotool search --onlyvisible --name '^Wiggan$' | grep -vx "$main" || true)"
  [ -n "$options" ] && break
  sleep 0.1
done
[ -n "$options" ] || { echo "the options dialog did not open"; exit 1; }
sleep 0.5
shot "$options" options.png
xdotool key Return

# The first level moves one cell every 200 ms from its start on row 4: a few steps right, then
# down and right again, well clear of the border.
sleep 1
xdotool key Down
sleep 1.2
xdotool key Right
sleep 0.6
shot "$main" game.png

click 110 386
scores="$(timeout 30 xdotool search --sync --onlyvisible --name '^Top Scores$')"
sleep 0.5
shot "$scores" highscores.png
xdotool key Return
sleep 0.3
click 242 386
wait "$pid" || true
