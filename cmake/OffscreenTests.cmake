# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Read by CTest before it lists or runs any test: every test, and the listing of a GoogleTest
# program's cases, runs on Qt's offscreen platform, whatever platform the caller's session
# exports. The tests that need an X server run under scripts/xvfb.sh, which switches to xcb.
set(ENV{QT_QPA_PLATFORM} offscreen)
