#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a native Wayland client of a headless sway of its own, which is stopped
# afterwards. sway will not run as root: as root it runs as "nobody", and the command (still
# root) reaches it through the socket's full path.
# Usage: scripts/sway.sh COMMAND [ARGUMENT...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }
dir="$(mktemp -d /tmp/wiggan-sway.XXXXXX)"
own="$(mktemp -d)"
sway=""
cleanup() {
  [ -n "$sway" ] && kill "$sway" 2>/dev/null || true
  rm -rf "$dir" "$own"
}
trap cleanup EXIT
as=()
if [ "$(id -u)" = 0 ]; then
  chown nobody "$dir"
  as=(runuser -u nobody --)
fi
printf 'output HEADLESS-1 resolution 1600x1200\nxwayland disable\n' >"$dir/config"
chmod 644 "$dir/config"
"${as[@]}" env -i PATH="$PATH" XDG_RUNTIME_DIR="$dir" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 sway -c "$dir/config" >"$own/sway.log" 2>&1 &
sway=$!
for _ in $(seq 1 500); do
  [ -S "$dir/wayland-1" ] && break
  sleep 0.01
done
[ -S "$dir/wayland-1" ] || { echo "sway did not start" >&2; cat "$own/sway.log" >&2; exit 1; }
[ "$(id -u)" = 0 ] && sway="$(pgrep -P "$sway" -x sway || echo "$sway")"
chmod 700 "$own"
WAYLAND_DISPLAY="$dir/wayland-1" XDG_RUNTIME_DIR="$own" QT_QPA_PLATFORM=wayland "$@"
