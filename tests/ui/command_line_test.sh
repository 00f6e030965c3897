#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program answers --version and --help, and refuses an unknown option, on a machine
# without any display, as in a package build: no X, no Wayland, no platform chosen. Started there
# without options, it says in one line that there is no display and ends with 1, without a core.
# Usage: command_line_test.sh PROGRAM VERSION
set -uo pipefail
program="$1"
version="$2"
fail() { echo "FAIL: $*"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" \
  >"$work/out" 2>"$work/err"; }

for option in --version -v; do
  run "$option"; status=$?
  [ "$status" -eq 0 ] || fail "$option ended with $status: $(cat "$work/err")"
  [ "$(cat "$work/out")" = "wiggan $version" ] || fail "$option printed: $(cat "$work/out")"
  [ ! -s "$work/err" ] || fail "$option wrote to standard error: $(cat "$work/err")"
done

for option in --help -h; do
  run "$option"; status=$?
  [ "$status" -eq 0 ] || fail "$option ended with $status: $(cat "$work/err")"
  [ "$(head -n 1 "$work/out")" = "Usage: wiggan [options]" ] || fail "$option printed: $(cat "$work/out")"
  grep -q -- '-v, --version' "$work/out" || fail "$option does not name --version"
done

run --no-such-option; status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with $status"
[ ! -s "$work/out" ] || fail "an unknown option wrote to standard output: $(cat "$work/out")"
grep -qF "Unknown option 'no-such-option'" "$work/err" || fail "no complaint: $(cat "$work/err")"
grep -qxF "Usage: wiggan [options]" "$work/err" || fail "no usage after the complaint"
run; status=$?
[ "$status" -eq 1 ] || fail "a start without a display ended with $status: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "a start without a display wrote to standard output: $(cat "$work/out")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/err")"
grep -qF "no X display and no Wayland compositor found" "$work/err" ||
  fail "a start without a display said: $(cat "$work/err")"
echo "--version, --help, an unknown option and a start answered without a display"
