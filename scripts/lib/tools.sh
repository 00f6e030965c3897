# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run tests on a display server.
# need_tools TOOL...: ends the test as skipped (status 77, the display tests' SKIP_RETURN_CODE),
# naming the first tool that is not installed, so that a packager's build without display
# servers skips what it cannot run. scripts/test.sh installs every tool and sets
# WIGGAN_TOOLS_INSTALLED: there a missing tool fails the test instead.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null && continue
    if [ -n "${WIGGAN_TOOLS_INSTALLED:-}" ]; then
      echo "FAIL: $tool is not installed, though the test packages were" >&2
      exit 1
    fi
    echo "skipped: $tool is not installed" >&2
    exit 77
  done
}
