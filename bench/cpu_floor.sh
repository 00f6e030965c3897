#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The floors beside bench/cpu_play.sh's figures for X11: starts one of bench/floor's programs on
# an Xvfb of its own and prints what cpu_play.sh prints for the game, the CPU time of the
# program and the X server over 10 s, the time to its shown window and its peak resident size.
# The window gets the keys the game is steered with, so the two servers do the same work.
# Usage: bash bench/cpu_floor.sh empty|label|timer|minimal [path to floor, default
#        build/release/bench/floor] [rounds]
# WIGGAN_CALLGRIND=<file> runs the program under callgrind, counting only the 10 s, and prints
# the instructions per tick of the timer and minimal floors (one profile a round,
# <file>.<round>), to set beside cpu_play.sh's.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:?empty, label, timer or minimal}"
program="$(readlink -f "${2:-$root/build/release/bench/floor}")"
rounds="${3:-5}"
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

work="$(mktemp -d)"
xpid=""
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
source "$root/scripts/lib/window.sh"
source "$root/bench/lib/measure.sh"
start_xvfb

: >"$work/game" >"$work/x" >"$work/start" >"$work/rss"
for round in $(seq 1 "$rounds"); do
  t0=$(now)
  if [ -n "${WIGGAN_CALLGRIND:-}" ]; then
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$WIGGAN_CALLGRIND.$round" \
      "$program" "$kind" >"$work/program.log" 2>&1 &
  else
    "$program" "$kind" >"$work/program.log" 2>&1 &
  fi
  pid=$!
  window="$(wiggan_wait_window Wiggan)"
  started=$(($(now) - t0))
  # As long as cpu_play.sh waits between the window and the game's start.
  sleep 1
  # The same pointer move and 24 turns as cpu_play.sh's steering, from one xdotool: the X
  # server's work for them is the same, and the program hears them as the game does.
  keys=(Down Left Up Right)
  steer=(mousemove --window "$window" 300 200)
  for k in $(seq 0 23); do
    steer+=(sleep "$([ "$k" -eq 0 ] && echo 0.504 || echo 0.48)" key --delay 0 "${keys[$((k % 4))]}")
  done
  begin=$(now)
  xdotool "${steer[@]}" &
  steering=$!
  # cpu_play.sh's settling second after OK.
  sleep "$(awk -v n="$((begin + 1000000000 - $(now)))" 'BEGIN {printf "%.4f", n / 1e9}')"
  [ -n "${WIGGAN_CALLGRIND:-}" ] && callgrind_control -i on "$pid" >/dev/null 2>&1
  game0=$(cpu "$pid")
  x0=$(cpu "$xpid")
  sleep 10
  [ -n "${WIGGAN_CALLGRIND:-}" ] && callgrind_control -i off "$pid" >/dev/null 2>&1
  wait "$steering"
  game1=$(cpu "$pid")
  x1=$(cpu "$xpid")
  rss=$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status)
  anon=$(awk '/RssAnon/ {print $2}' /proc/"$pid"/status)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  echo "round $round: $kind $(ms $((game1 - game0))) ms, server $(ms $((x1 - x0))) ms," \
    "window after $(ms "$started") ms, peak RSS $((rss / 1024)) MB, anon $((anon / 1024)) MB"
  if [ -n "${WIGGAN_CALLGRIND:-}" ] && { [ "$kind" = timer ] || [ "$kind" = minimal ]; }; then
    echo "round $round callgrind: $(python3 "$root/bench/callgrind_ticks.py" \
      "$WIGGAN_CALLGRIND.$round" "$([ "$kind" = timer ] && echo QTimer::timeout || echo ::tick)")"
  fi
  keep_round $((game1 - game0)) $((x1 - x0)) "$started" "$rss"
done
summary "$kind" x11
