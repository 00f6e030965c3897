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
source "$root/scripts/lib/window.sh"
wiggan_start "$program"
trap wiggan_stop EXIT

shot() { import -window "$1" -strip "$out/$2"; echo "$out/$2"; }

main="$(wiggan_wait_window Wiggan)"
wiggan_check_controls "$main" frmMain

# New Game opens the options dialog, which carries the same title as the main window.
wiggan_click "$main" cmdStartGame
options="$(wiggan_wait_window Wiggan "$main")"
wiggan_check_controls "$options" frmOption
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

wiggan_click "$main" cmdHighScores
scores="$(wiggan_wait_window "Top Scores")"
sleep 0.5
shot "$scores" highscores.png
xdotool key Return
sleep 0.3
wiggan_click "$main" cmdExit
wait "$wiggan_pid" || true
