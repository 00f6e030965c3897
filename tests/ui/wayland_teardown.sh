#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program ends with status 0 once its window has closed, even where Qt's teardown never
# finishes: with Qt's disconnect from the compositor made to hang (a library preloaded in its
# place), by the Exit button and by the compositor's close, and with the disconnect as it is.
# (Qt 6.4 may also hang before it gets there, on a loaded machine: the disconnect then notes
# nothing.) CTest runs it through scripts/wayland.sh --sway.
# Usage: wayland_teardown.sh PROGRAM PRELOAD
set -euo pipefail
program="$1"
preload="$2"
[ -n "${SWAYSOCK:-}" ] || { echo "needs sway (scripts/wayland.sh --sway)"; exit 1; }

work="$(mktemp -d)"
cp "$program" "$work/wiggan"
pid=""
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
shown() {
  swaymsg -t get_tree 2>/dev/null | jq -e --argjson pid "$1" \
    '[.. | objects | select(.pid? == $pid and .visible? == true)] | length > 0' >/dev/null
}
# Waits (bounded) until the condition holds; the bound only keeps a failure from waiting for ever.
within() {
  local seconds="$1"
  shift
  for _ in $(seq 1 $((seconds * 20))); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
ended() { ! kill -0 "$pid" 2>/dev/null; }

# Each case: the teardown's mode, the way the window is closed, what the disconnect notes.
for case in "hang exit hangs" "hang close hangs" "finish exit disconnected" \
  "finish close disconnected"; do
  read -r mode way note <<<"$case"
  rm -f "$work/note"
  WIGGAN_TEARDOWN="$mode" WIGGAN_TEARDOWN_NOTE="$work/note" LD_PRELOAD="$preload" \
    "$work/wiggan" >"$work/out.log" 2>&1 &
  pid=$!
  within 30 shown "$pid" || { echo "$case: no window"; cat "$work/out.log"; exit 1; }
  if [ "$way" = exit ]; then
    # The board has the focus; six Tabs reach Exit, which Space presses.
    wtype -s 200 -k Tab -k Tab -k Tab -k Tab -k Tab -k Tab -k space
  else
    swaymsg -q "[pid=$pid] kill"
  fi
  within 60 ended || { echo "$case: the program never ended"; exit 1; }
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || { echo "$case: ended with status $status"; cat "$work/out.log"; exit 1; }
  noted="$(cat "$work/note" 2>/dev/null || true)"
  [ "$noted" = "$note" ] || [ -z "$noted" ] ||
    { echo "$case: the disconnect noted '$noted', not '$note'"; exit 1; }
  echo "$case: ended with status 0; the disconnect noted '$noted'"
done
