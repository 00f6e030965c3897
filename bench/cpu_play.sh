#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a game at the fastest speed costs: starts the real program on a virtual X screen, starts
# a game in "Simple" mode at "Very Fast" through the options dialog, keeps the wiggan alive for
# 10 s by steering it round a square, and prints the CPU time the game process and the X server
# spent meanwhile (all their threads, from schedstat), the time to the first shown window and
# the peak resident size. Five rounds, then min/median/max.
# Usage: bash bench/cpu_play.sh [path to the built wiggan, default build/release/wiggan] [rounds]
# Extra environment (QT_XCB_NO_MITSHM, say, or WIGGAN_PERF=<file> to profile a round) reaches
# the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(readlink -f "${1:-$root/build/release/wiggan}")"
rounds="${2:-5}"
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

work="$(mktemp -d)"
xpid=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Our own X server, so its process is known; -displayfd picks a free display number.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xpid=$!
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  sleep 0.01
done
export DISPLAY=":$(head -n1 "$work/display")"
cp "$program" "$work/wiggan"
source "$root/scripts/lib/window.sh"

now() { date +%s%N; }
# Nanoseconds of CPU that all threads of a process have run, summed in 64 bits.
cpu() {
  local total=0 run rest
  for f in /proc/"$1"/task/*/schedstat; do
    read -r run rest <"$f" || continue
    total=$((total + run))
  done
  echo "$total"
}
stats() { sort -n | awk '{v[NR]=$1} END {printf "min %s  median %s  max %s\n", v[1], v[int((NR+1)/2)], v[NR]}'; }
ms() { awk -v n="$1" 'BEGIN {printf "%.1f", n / 1e6}'; }

: >"$work/game" >"$work/x" >"$work/start" >"$work/rss"
for round in $(seq 1 "$rounds"); do
  rm -f "$work/Wiggan.dat"
  t0=$(now)
  if [ -n "${WIGGAN_PERF:-}" ]; then
    perf record -q -o "$WIGGAN_PERF" --call-graph dwarf -F 10000 -- "$work/wiggan" \
      >"$work/program.log" 2>&1 &
  else
    "$work/wiggan" >"$work/program.log" 2>&1 &
  fi
  pid=$!
  launcher=$pid
  main="$(wiggan_wait_window Wiggan)"
  started=$(($(now) - t0))
  [ -n "${WIGGAN_PERF:-}" ] && pid="$(pgrep -P "$pid" -x wiggan)"

  # New Game opens the options dialog, which carries the main window's title too.
  wiggan_check_controls "$main" frmMain
  wiggan_click "$main" cmdStartGame
  options="$(wiggan_wait_window Wiggan "$main")"
  sleep 0.3
  wiggan_check_controls "$options" frmOption
  # "Simple", then the speed list (next in the focus order) to its last entry, "Very Fast".
  wiggan_click "$options" optNoLevel
  sleep 0.1
  xdotool key Tab End
  sleep 0.1
  xdotool mousemove --window "$main" 300 200
  game0=$(cpu "$pid")
  x0=$(cpu "$xpid")
  # OK starts the game: the head at (8, 4) heads right, a step every 48 ms. Every 480 ms (ten
  # steps) it turns clockwise round a square in the free middle of the first level. One xdotool
  # does the click and all the turns: each xdotool started costs the X server about 0.75 ms
  # (connection, extensions, keyboard map), which would be measured as the game's.
  steer=(mousemove --window "$options" $(wiggan_point cmdOk) click 1 mousemove --window "$main" 300 200)
  keys=(Down Left Up Right)
  for k in $(seq 0 19); do
    steer+=(sleep "$([ "$k" -eq 0 ] && echo 0.504 || echo 0.48)" key --delay 0 "${keys[$((k % 4))]}")
  done
  begin=$(now)
  xdotool "${steer[@]}"
  rest=$((begin + 10000000000 - $(now)))
  [ "$rest" -gt 0 ] && sleep "$(awk -v n="$rest" 'BEGIN {printf "%.4f", n / 1e9}')"
  game1=$(cpu "$pid")
  x1=$(cpu "$xpid")
  rss=$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status)

  # A round counts only if the wiggan is still alive: no white "You Fail!" on the board.
  import -window "$main" -crop 241x53+191+152 "$work/message.png"
  white=$(convert "$work/message.png" -fill black +opaque white -fill white -opaque white \
    -format "%[fx:int(mean*w*h)]" info:)
  alive=yes
  [ "$white" -lt 100 ] || alive=no
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # perf writes its profile once the game has ended.
  wait "$launcher" 2>/dev/null || true
  pid=""
  echo "round $round: game $(ms $((game1 - game0))) ms, X $(ms $((x1 - x0))) ms," \
    "window after $(ms "$started") ms, peak RSS $((rss / 1024)) MB, alive $alive"
  [ "$alive" = yes ] || { echo "the wiggan died; the steering lost its square"; exit 1; }
  echo $((game1 - game0)) >>"$work/game"
  echo $((x1 - x0)) >>"$work/x"
  echo "$started" >>"$work/start"
  echo "$rss" >>"$work/rss"
done

echo "game CPU per 10 s (ms): $(awk '{printf "%.1f\n", $1 / 1e6}' "$work/game" | stats)"
echo "X server CPU per 10 s (ms): $(awk '{printf "%.1f\n", $1 / 1e6}' "$work/x" | stats)"
echo "first window (ms): $(awk '{printf "%.1f\n", $1 / 1e6}' "$work/start" | stats)"
echo "peak RSS (MB): $(awk '{printf "%.1f\n", $1 / 1024}' "$work/rss" | stats)"
