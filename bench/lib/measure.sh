# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What bench/cpu_play.sh and bench/cpu_floor.sh measure with, sourced by both so that the game
# and its floors are measured alike.

# An X server of the caller's own, so that its process ($xpid) is known; -displayfd picks a free
# display number. Needs the caller's $work folder.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xpid=$!
  for _ in $(seq 1 200); do
    [ -s "$work/display" ] && break
    sleep 0.01
  done
  export DISPLAY=":$(head -n1 "$work/display")"
  export QT_QPA_PLATFORM=xcb
}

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
ms() { awk -v n="$1" 'BEGIN {printf "%.1f", n / 1e6}'; }
stats() { sort -n | awk '{v[NR]=$1} END {printf "min %s  median %s  max %s\n", v[1], v[int((NR+1)/2)], v[NR]}'; }

# One round's figures (program CPU, server CPU, time to the window, peak RSS in kB), kept in the
# caller's $work folder; summary NAME SERVER prints the spread over all rounds.
keep_round() {
  echo "$1" >>"$work/game"
  echo "$2" >>"$work/x"
  echo "$3" >>"$work/start"
  echo "$4" >>"$work/rss"
}
summary() {
  echo "$1 CPU per 10 s (ms): $(awk '{printf "%.1f\n", $1 / 1e6}' "$work/game" | stats)"
  echo "$2 server CPU per 10 s (ms): $(awk '{printf "%.1f\n", $1 / 1e6}' "$work/x" | stats)"
  echo "first window (ms): $(awk '{printf "%.1f\n", $1 / 1e6}' "$work/start" | stats)"
  echo "peak RSS (MB): $(awk '{printf "%.1f\n", $1 / 1024}' "$work/rss" | stats)"
}
