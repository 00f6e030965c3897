#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program on a virtual X screen, as a person would see it, and checks the
# window: one window titled "Wiggan", 621 x 406, centred, not resizable, named "Wiggan" for task
# bars, a play area that shows the first level's black background inside a painted window, and
# its six buttons where the layout table of scripts/lib/window.sh puts them. Needs an X server:
# CTest runs it through scripts/xvfb.sh.
# Usage: xvfb_window.sh PROGRAM [OUTPUT_DIR]
set -euo pipefail
program="$1"
out="${2:-$(mktemp -d)}"
mkdir -p "$out"

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/window.sh"
need_tools xprop
wiggan_start "$program" "$out/program.log"
trap wiggan_stop EXIT

id="$(wiggan_wait_window Wiggan)"
info="$(xwininfo -id "$id")"
width=$(awk '/Width:/ {print $2}' <<<"$info")
height=$(awk '/Height:/ {print $2}' <<<"$info")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
echo "window $id: ${width}x${height} at $left,$top"
[ "$width" -eq 621 ] && [ "$height" -eq 406 ] || { echo "size is ${width}x${height}"; exit 1; }
# Centred on 1280 x 800: (1280 - 621) / 2 and (800 - 406) / 2, give or take rounding.
[ $((left - 329)) -ge 0 ] && [ $((left - 329)) -le 1 ] || { echo "left is $left"; exit 1; }
[ $((top - 197)) -ge 0 ] && [ $((top - 197)) -le 1 ] || { echo "top is $top"; exit 1; }

hints="$(xprop -id "$id" WM_NORMAL_HINTS)"
echo "$hints"
grep -q 'minimum size: 621 by 406' <<<"$hints" || { echo "no minimum size 621 x 406"; exit 1; }
grep -q 'maximum size: 621 by 406' <<<"$hints" || { echo "no maximum size 621 x 406"; exit 1; }

# Task bars read the icon name, or with windows grouped the class: both say "Wiggan", while the
# instance, which the menu entry's StartupWMClass matches, stays "wiggan".
names="$(xprop -id "$id" WM_CLASS _NET_WM_ICON_NAME)"
echo "$names"
grep -qx 'WM_CLASS(STRING) = "wiggan", "Wiggan"' <<<"$names" || { echo "WM_CLASS is not wiggan, Wiggan"; exit 1; }
grep -qx '_NET_WM_ICON_NAME(UTF8_STRING) = "Wiggan"' <<<"$names" || { echo "icon name is not Wiggan"; exit 1; }

pixel() { convert "$out/window.png" -format "%[pixel:p{$1,$2}]" info:; }
# Take shots until the window has painted its controls (bounded, each shot takes its own time).
for attempt in $(seq 1 50); do
  import -window "$id" "$out/window.png"
  label="$(pixel 300 395)"
  [ "$label" != "srgb(0,0,0)" ] && [ "$label" != "black" ] && break
done
echo "label area: $(pixel 300 395); play area: $(pixel 306 184) $(pixel 10 10) $(pixel 600 350)"
for spot in "306 184" "10 10" "600 350"; do
  p="$(pixel $spot)"
  [ "$p" = "srgb(0,0,0)" ] || [ "$p" = "black" ] || { echo "play area at $spot is $p"; exit 1; }
done
[ "$label" != "srgb(0,0,0)" ] && [ "$label" != "black" ] || { echo "window never painted"; exit 1; }
[ ! -e "$wiggan_work/Wiggan.dat" ] || { echo "start-up wrote a score file"; exit 1; }
# The six buttons stand where the layout table puts them, the table every script clicks by.
wiggan_check_controls "$id" frmMain
for button in $(wiggan_controls frmMain); do echo "$button at $(wiggan_point "$button")"; done
echo "screenshot: $out/window.png"
