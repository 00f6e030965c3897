#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A packager's build without display servers: with Xvfb, weston, sway and the window managers
# off the PATH, every test labelled xvfb or wayland reports itself skipped, naming the tool that
# is missing, and none fails; under scripts/test.sh (WIGGAN_TOOLS_INSTALLED), which installs the
# tools, each of them fails instead. Runs CTest on a copy of the build's test lists, so that the
# build's own test logs are left alone.
# Usage: display_skip_test.sh CTEST BUILD_DIR SOURCE_DIR
set -uo pipefail
ctest="$1"
build="$2"
source_dir="$3"
fail() { echo "FAIL: $*"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A PATH with the shell and what the scripts use before they look for their tools.
mkdir "$work/bin"
for tool in bash dirname env; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool" || fail "no $tool"
done
# The test lists without the GoogleTest programs' lists, which only those programs can write.
(cd "$build" && find . -name CTestTestfile.cmake) | while read -r list; do
  mkdir -p "$work/tree/$(dirname "$list")"
  grep -v '_include\.cmake")$' "$build/$list" >"$work/tree/$list"
done

run() { env PATH="$work/bin" "$@" "$ctest" --test-dir "$work/tree" -L '^(xvfb|wayland)$' \
  >"$work/out" 2>&1; }

run env -u WIGGAN_TOOLS_INSTALLED
total="$(sed -nE 's/^.* tests passed, ([0-9]+) tests failed out of ([0-9]+)$/\1 \2/p' "$work/out")"
[ -n "$total" ] || fail "no CTest summary: $(cat "$work/out")"
read -r failed count <<<"$total"
[ "$count" -ge 16 ] || fail "only $count display tests were listed"
[ "$failed" -eq 0 ] || fail "$failed display tests failed without their tools: $(cat "$work/out")"
skipped="$(grep -c '(Skipped)$' "$work/out")"
[ "$skipped" -eq "$count" ] || fail "$skipped of $count display tests skipped"
log="$work/tree/Testing/Temporary/LastTest.log"
for tool in xvfb-run weston sway; do
  grep -q "skipped: $tool is not installed" "$log" || fail "no test named $tool as missing"
done

# Where Xvfb is there but a window manager is not.
env -u WIGGAN_TOOLS_INSTALLED PATH="$work/bin" bash "$source_dir/tests/ui/xvfb_wm.sh" jwm /bin/true >"$work/wm" 2>&1
status=$?
[ "$status" -eq 77 ] || fail "the window-manager test without jwm ended with $status"
grep -q "skipped: jwm is not installed" "$work/wm" || fail "it said: $(cat "$work/wm")"

run env WIGGAN_TOOLS_INSTALLED=1
grep -qE "^0% tests passed, $count tests failed out of $count$" "$work/out" ||
  fail "with the tools promised, the display tests did not all fail: $(tail -n 30 "$work/out")"
echo "$count display tests skipped without their tools, and failed where they were promised"
