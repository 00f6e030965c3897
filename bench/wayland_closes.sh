#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# How often the program outlives its window on native Wayland: starts the real program on a
# headless sway of its own again and again, closes its window, by turns with the Exit button
# (Tab to it, Space) and with the compositor's close, and counts the processes still alive 5 s
# after their window went. Those are killed; the others' exit statuses are counted too, and
# those that took 1.5 s or more to end (the program's 2 s bound on its teardown ends those). Run
# it with every core busy to see the close that never ends.
# Usage: bash bench/wayland_closes.sh [path to the built wiggan] [closes, default 200]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(readlink -f "${1:-$root/build/release/wiggan}")"
closes="${2:-200}"
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
if [ -z "${SWAYSOCK:-}" ]; then
  exec bash "$root/scripts/wayland.sh" --sway bash "${BASH_SOURCE[0]}" "$program" "$closes"
fi

work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$program" "$work/wiggan"
now() { date +%s%N; }
# Whether the compositor shows a window of the process.
shown() {
  swaymsg -t get_tree 2>/dev/null | jq -e --argjson pid "$1" \
    '[.. | objects | select(.pid? == $pid and .visible? == true)] | length > 0' >/dev/null
}

alive=0 alive_exit=0 alive_close=0 other=0 slow=0 longest=0
for n in $(seq 1 "$closes"); do
  "$work/wiggan" >"$work/program.log" 2>&1 &
  pid=$!
  t0=$(now)
  until shown "$pid"; do
    sleep 0.01
    [ $(($(now) - t0)) -lt 30000000000 ] && kill -0 "$pid" 2>/dev/null || {
      echo "close $n: no window"; cat "$work/program.log"; exit 1
    }
  done
  if [ $((n % 2)) -eq 1 ]; then
    way=exit
    # The board has the focus; six Tabs reach Exit, which Space presses.
    wtype -s 200 -k Tab -k Tab -k Tab -k Tab -k Tab -k Tab -k space
  else
    way=close
    swaymsg -q "[pid=$pid] kill"
  fi
  t0=$(now)
  while shown "$pid"; do
    sleep 0.01
    [ $(($(now) - t0)) -lt 30000000000 ] || { echo "close $n ($way): the window stayed"; exit 1; }
  done
  gone=$(now)
  while kill -0 "$pid" 2>/dev/null && [ $(($(now) - gone)) -lt 5000000000 ]; do
    sleep 0.01
  done
  if kill -0 "$pid" 2>/dev/null; then
    alive=$((alive + 1))
    if [ "$way" = exit ]; then alive_exit=$((alive_exit + 1)); else alive_close=$((alive_close + 1)); fi
    echo "close $n ($way): still alive 5 s after its window went"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
  else
    took=$((($(now) - gone) / 1000000))
    [ "$took" -lt 1500 ] || slow=$((slow + 1))
    [ "$took" -le "$longest" ] || longest=$took
    status=0
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
      other=$((other + 1))
      echo "close $n ($way): ended with status $status"
    fi
  fi
  pid=""
done
echo "closes: $closes; alive 5 s after their window went: $alive ($alive_exit by Exit," \
  "$alive_close by the compositor's close); ended 1.5 s or more after it: $slow (the longest" \
  "after $longest ms); ended with a status other than 0: $other"
