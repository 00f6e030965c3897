#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an X server with two monitors side by side, as a desktop of two screens
# shows them: 1920 x 1080 on the left and 1280 x 1024 on the right, the right one primary. Xvfb
# lays screens over each other, so a nested X server (Xephyr) shows one wide screen in a window
# on the virtual X screen and RandR divides it into the two monitors, which Qt and the window
# managers (through Xinerama) see as two. CTest runs it through scripts/xvfb.sh.
# Usage: xephyr_monitors.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/tools.sh"
need_tools Xephyr xrandr
work="$(mktemp -d)"
# The server picks a free display and writes its number once it takes connections.
Xephyr -displayfd 3 -screen 3200x1080 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xephyr.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 400); do
  [ -s "$work/display" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.025
done
[ -s "$work/display" ] || { echo "Xephyr did not start:"; cat "$work/xephyr.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
# xrandr complains that the nested output has no gamma; the monitors are checked below.
xrandr --setmonitor Left 1920/508x1080/286+0+0 default >>"$work/xephyr.log" 2>&1
xrandr --setmonitor '*Right' 1280/338x1024/271+1920+0 none >>"$work/xephyr.log" 2>&1
monitors="$(xrandr --listmonitors 2>/dev/null)"
grep -q '\*Right 1280/338x1024/271+1920+0' <<<"$monitors" && grep -q 'Left 1920/508x1080/286+0+0' \
  <<<"$monitors" || { echo "the monitors were not set:"; echo "$monitors"; exit 1; }
status=0
"$@" || status=$?
exit "$status"
