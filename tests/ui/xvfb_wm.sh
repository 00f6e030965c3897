#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the window-manager test with jwm managing the X screen. jwm keeps a task bar at the
# bottom, so the free area is smaller than the screen, and it honours a dialog without close box.
# Needs an X server of 1280 x 1024: CTest runs it through scripts/xvfb.sh.
# Usage: xvfb_wm.sh path/to/WindowManager_test [gtest arguments]
set -euo pipefail
test_program="$1"
shift

command -v jwm >/dev/null || { echo "jwm is not installed"; exit 1; }
jwm >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# The manager is up once it has named itself on the root window.
for _ in $(seq 1 200); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "jwm did not start"; exit 1; }
"$test_program" "$@"
