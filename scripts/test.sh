#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine with the test packages too, checks the licences, the menu entry and
# the AppStream metainfo, then runs the three workflow presets: the fuzzer for a bounded time, the
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, and last the release build's
# benchmarks and tests, whose CTest summary closes the run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh test

export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

echo "== licences, menu entry, metainfo"
reuse lint
appstreamcli validate --no-net packaging/org.example.wiggan.metainfo.xml
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The entry's Exec line is filled in at install time; the installed entry is checked again by
# the install test.
sed 's|@WIGGAN_DESKTOP_EXEC@|wiggan|' packaging/org.example.wiggan.desktop.in \
  >"$work/org.example.wiggan.desktop"
desktop-file-validate "$work/org.example.wiggan.desktop"

echo "== fuzz"
cmake --workflow --preset fuzz

echo "== tests (address and undefined-behaviour sanitizers)"
cmake --workflow --preset asan

echo "== benchmarks and tests (release)"
cmake --workflow --preset release
