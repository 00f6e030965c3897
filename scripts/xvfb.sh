#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual X screen of its own, 1280 x 800 at 24 bits unless told otherwise:
# the one place that starts Xvfb, for the tests and the scripts that need a real X server. Qt
# programs under it use the X platform, whatever platform the caller's session exports.
# Usage: scripts/xvfb.sh [--screen WIDTHxHEIGHTxDEPTH] COMMAND [ARGUMENT...]
set -euo pipefail
screen=1280x800x24
if [ "${1:-}" = "--screen" ]; then
  screen="$2"
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [--screen WxHxD] COMMAND [ARGUMENT...]" >&2; exit 2; }
source "$(dirname "${BASH_SOURCE[0]}")/lib/tools.sh"
need_tools xvfb-run Xvfb xauth
export QT_QPA_PLATFORM=xcb
# Tells a script that re-runs itself through here that it is now on the virtual screen.
export WIGGAN_XVFB=1
# Tests run in parallel: each looks for a free display from a number of its own, so that two
# starting at once do not both take the first free one.
# -noreset: the server would otherwise reset whenever its last client leaves, and a program
# that connects at that moment (a window manager after a probing xprop) fails to open it.
exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 $screen -nolisten tcp -noreset" "$@"
