#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine with the test packages too, then runs every check in stages: the
# licences, the menu entry, the AppStream metainfo and the manual page; the score-file fuzzer for
# a bounded time; the tests under AddressSanitizer and UndefinedBehaviorSanitizer; the font test
# of a build with the system's fonts; the release build, its benchmarks, the tests a package
# build runs, and last all its tests, whose CTest summary closes the run.
# Each stage prints one line with its result and time; its whole output goes to
# build/logs/STAGE.log. A failing stage prints the end of its log; the others still run, and the
# command fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
logs="$root/build/logs"
mkdir -p "$logs"

# Every tool a test needs is installed below, so a test that finds one missing fails rather than
# skipping (scripts/lib/tools.sh).
export WIGGAN_TOOLS_INSTALLED=1
export CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

failed=()
# stage NAME TITLE COMMAND...: runs COMMAND with its output in build/logs/NAME.log.
stage() {
  local name="$1" title="$2"
  shift 2
  local log="$logs/$name.log" start=$SECONDS status=0
  "$@" >"$log" 2>&1 </dev/null || status=$?
  local took=$((SECONDS - start))
  if [ "$status" -eq 0 ]; then
    printf 'ok    %-44s %5ds   %s\n' "$title" "$took" "build/logs/$name.log"
  else
    printf 'FAIL  %-44s %5ds   %s (status %d)\n' "$title" "$took" "build/logs/$name.log" "$status"
    tail -n 40 "$log" | sed 's/^/      | /'
    failed+=("$name")
  fi
  # A test stage's CTest summary, for the reader and for CI.
  grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | sed 's/^/      /' \
    || true
  return 0
}

# Each check ends the stage on failure: a function run as the left side of || does not stop at
# a failing command on its own.
metadata() {
  reuse lint || return 1
  appstreamcli validate --no-net packaging/org.example.wiggan.metainfo.xml || return 1
  local work
  work="$(mktemp -d)" || return 1
  # The entry's Exec line is filled in at install time; the installed entry is checked again by
  # the install test.
  sed 's|@WIGGAN_DESKTOP_EXEC@|wiggan|' packaging/org.example.wiggan.desktop.in \
    >"$work/org.example.wiggan.desktop" || { rm -rf "$work"; return 1; }
  desktop-file-validate "$work/org.example.wiggan.desktop" || { rm -rf "$work"; return 1; }
  rm -rf "$work"
  bash tests/packaging/manpage_test.sh packaging/wiggan.6
}

stage setup "packages (scripts/setup.sh test)" bash scripts/setup.sh test
if [ ${#failed[@]} -gt 0 ]; then
  echo "The test packages are missing; nothing else was run."
  exit 1
fi
stage metadata "licences, menu entry, metainfo, manual page" metadata
stage fuzz "score-file fuzzer" cmake --workflow --preset fuzz
stage asan "tests under the sanitizers" cmake --workflow --preset asan
stage sysfonts "font test with the system's fonts" cmake --workflow --preset sysfonts
stage release-build "release build" \
  bash -c 'cmake --preset release && cmake --build --preset release'
stage bench "benchmarks" ctest --preset bench
stage package "tests a package build runs" ctest --preset package
stage release "release tests" ctest --preset release

if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]}"
  exit 1
fi
