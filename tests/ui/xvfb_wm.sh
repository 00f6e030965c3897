#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the window-manager test with the named window manager managing the X screen: jwm (which
# keeps a task bar at the bottom, so the free area is smaller than the screen), openbox or xfwm4.
# Each starts from its own defaults in a fresh configuration folder; xfwm4 reads its settings
# over D-Bus, so it gets a private session bus that ends with the test.
# Needs an X server of 1280 x 1024: CTest runs it through scripts/xvfb.sh.
# Usage: xvfb_wm.sh jwm|openbox|xfwm4 path/to/WindowManager_test [gtest arguments]
set -euo pipefail
manager="$1"
test_program="$2"

case "$manager" in
  jwm) command=(jwm) ;;
  openbox) command=(openbox) ;;
  xfwm4) command=(xfwm4 --compositor=off) ;;
  *) echo "unknown window manager: $manager"; exit 2 ;;
esac
source "$(dirname "$0")/../../scripts/lib/tools.sh"
need_tools "${command[0]}" xprop

config=""
if [ -z "${WIGGAN_WM_CONFIG:-}" ]; then
  config="$(mktemp -d)"
  # xfwm4's settings daemon outlives its bus by a moment and writes its settings as it ends,
  # so the folder may fill again while it is removed.
  trap 'for _ in 1 2 3 4 5 6 7 8 9 10; do rm -rf "$config" 2>/dev/null && break; sleep 0.1; done' EXIT
  export WIGGAN_WM_CONFIG="$config" XDG_CONFIG_HOME="$config"
  if [ "$manager" = xfwm4 ]; then
    need_tools dbus-run-session
    # The bus and the settings daemon it starts end with this run; no accessibility bus.
    NO_AT_BRIDGE=1 dbus-run-session -- bash "$0" "$@"
    exit
  fi
fi
shift 2

log="$WIGGAN_WM_CONFIG/$manager.log"
"${command[@]}" >"$log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; [ -z "$config" ] || rm -rf "$config"' EXIT
# The manager is up once it has named itself on the root window.
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || {
  echo "$manager did not start"
  cat "$log"
  exit 1
}
# The test talks to the X server only.
env -u DBUS_SESSION_BUS_ADDRESS WIGGAN_WM="$manager" "$test_program" "$@"
