#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page has no fault that mandoc's lint or man's groff warnings (which lintian shows)
# report, and it names what a player looks up: the options, the keys, the modes, the score file.
# Exits 77 (skipped) when neither mandoc nor man is installed.
# Usage: manpage_test.sh PAGE
set -uo pipefail
page="$1"
fail() { echo "FAIL: $*"; exit 1; }
checked=0

if command -v mandoc >/dev/null; then
  report="$(mandoc -T lint -W warning "$page" 2>&1)" || fail "mandoc: $report"
  [ -z "$report" ] || fail "mandoc: $report"
  checked=1
fi
if command -v man >/dev/null && command -v groff >/dev/null; then
  report="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)" || fail "man: $report"
  [ -z "$report" ] || fail "man --warnings: $report"
  text="$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)"
  for wanted in '--help' '--version' 'Left arrow' 'Multi level' 'Simple' 'Wiggan.dat' \
    'XDG_DATA_HOME' '~/.local/share/wiggan/' 'EXIT STATUS'; do
    grep -qF -- "$wanted" <<<"$text" || fail "the page does not mention $wanted"
  done
  checked=1
fi
[ "$checked" -eq 1 ] || { echo "neither mandoc nor man with groff is installed"; exit 77; }
echo "$page passes the lint"
