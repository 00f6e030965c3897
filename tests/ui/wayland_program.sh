#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program under a Wayland compositor, as a player would with no X server in
# the session, and reads what it says to the compositor (WAYLAND_DEBUG): a native toplevel
# titled "Wiggan" with the menu entry's id, fixed at 621 x 406, drawn into buffers of exactly
# that size where the compositor draws the frame (sway) and with Qt's frame around it where it
# does not (weston). Where weston also serves X clients (XWayland, as GNOME does), the program
# goes there instead, for a frame that honours its buttons: an X window of 621 x 406 and no
# Wayland toplevel. Start-up writes no score file. CTest runs it through scripts/wayland.sh.
# Usage: wayland_program.sh PROGRAM
set -euo pipefail
program="$1"
[ -n "${WAYLAND_DISPLAY:-}" ] || { echo "needs a Wayland compositor (scripts/wayland.sh)"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/tools.sh"
[ -z "${DISPLAY:-}" ] || need_tools xdotool xwininfo

work="$(mktemp -d)"
cp "$program" "$work/wiggan"
# Nothing in the environment names a platform: the program chooses as it does for a player.
env -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$work/wiggan" >"$work/out.log" 2>"$work/wayland.log" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

if [ -n "${DISPLAY:-}" ] && [ "$WIGGAN_WAYLAND" = weston ]; then
  # --sync waits for the window to be mapped; no fixed sleep.
  id="$(timeout 30 xdotool search --sync --onlyvisible --name '^Wiggan$' | head -n 1)"
  [ -n "$id" ] || { echo "no X window titled Wiggan"; cat "$work/out.log"; exit 1; }
  size="$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')"
  [ "$size" = 621x406 ] || { echo "the X window is $size"; exit 1; }
  # It asked the compositor about frames, and opened nothing there.
  grep -q 'wl_registry@[0-9]*\.global' "$work/wayland.log" ||
    { echo "weston was never asked"; exit 1; }
  if grep -q 'xdg_toplevel' "$work/wayland.log"; then
    echo "a Wayland toplevel besides the X window"
    exit 1
  fi
  [ ! -e "$work/Wiggan.dat" ] || { echo "start-up wrote a score file"; exit 1; }
  echo "X window $id of $size under weston's XWayland, as expected"
  exit 0
fi

# Up once it has committed a first picture to its surface; bounded.
for _ in $(seq 1 600); do
  grep -q 'wl_surface@[0-9]*\.commit()' "$work/wayland.log" 2>/dev/null &&
    grep -q 'create_buffer' "$work/wayland.log" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null || { echo "the program ended:"; cat "$work/out.log"; exit 1; }

says() { grep -q -- "$1" "$work/wayland.log" || { echo "never said: $1"; exit 1; }; }
says 'xdg_toplevel@[0-9]*\.set_title("Wiggan")'
says 'xdg_toplevel@[0-9]*\.set_app_id("org\.example\.wiggan")'
says 'xdg_toplevel@[0-9]*\.set_min_size(621, 406)'
says 'xdg_toplevel@[0-9]*\.set_max_size(621, 406)'
buffers="$(grep -o 'create_buffer(new id wl_buffer@[0-9]*, 0, [0-9]*, [0-9]*' "$work/wayland.log" |
  sed 's/.*, 0, //' | sort -u)"
echo "buffers: $buffers"
if [ "$WIGGAN_WAYLAND" = sway ]; then
  # The compositor was asked and chose its own frame (mode 2, server side).
  says 'zxdg_toplevel_decoration_v1@[0-9]*\.configure(2)'
  [ "$buffers" = "621, 406" ] || { echo "buffers of $buffers, not 621 x 406"; exit 1; }
else
  # Qt's frame: 3 pixels on three sides and a title bar of 30 around the 621 x 406.
  says 'xdg_surface@[0-9]*\.set_window_geometry(0, 0, 627, 439)'
  [ "$buffers" = "627, 439" ] || { echo "buffers of $buffers, not 627 x 439"; exit 1; }
fi
if grep -v '^\[' "$work/out.log" | grep -q .; then
  echo "the program printed:"
  cat "$work/out.log"
  exit 1
fi
[ ! -e "$work/Wiggan.dat" ] || { echo "start-up wrote a score file"; exit 1; }
echo "native Wayland window under $WIGGAN_WAYLAND as expected"
