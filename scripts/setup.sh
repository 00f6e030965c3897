#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing: for `play`, those of packages.txt; for `test`,
# those and packages-test.txt. Prints the list it works from. Called by play.sh and test.sh.
# When another package manager holds the dpkg lock, it says so and waits (at most
# WIGGAN_APT_LOCK_TIMEOUT seconds, 900 unless set).
# Usage: scripts/setup.sh play|test
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
case "${1:-}" in
  play) lists=("$here/packages.txt") ;;
  test) lists=("$here/packages.txt" "$here/packages-test.txt") ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac

mapfile -t wanted < <(cat "${lists[@]}" | grep -v -E '^\s*(#|$)')
echo "Packages for $1: ${wanted[*]}"
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # Another apt or the desktop's updater may hold the dpkg lock; apt then waits for it, up to
  # the timeout, but quietly, so the wait is announced here.
  lock_wait=(-o DPkg::Lock::Timeout="${WIGGAN_APT_LOCK_TIMEOUT:-900}")
  if lslocks --noheadings --output PATH 2>/dev/null | grep -q '^/var/lib/dpkg/lock'; then
    echo "Another package manager holds the dpkg lock; waiting for it (at most" \
      "${WIGGAN_APT_LOCK_TIMEOUT:-900} s)..."
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get "${lock_wait[@]}" update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get "${lock_wait[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}" </dev/null
fi
