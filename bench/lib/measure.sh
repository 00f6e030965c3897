# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What bench/cpu_play.sh and bench/cpu_floor.sh measure with, sourced by both so that the game
# and its floors are measured alike.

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
