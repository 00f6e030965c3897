#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command under a headless Wayland compositor of its own, 1280 x 800 unless told
# otherwise: the one place that starts one, for the tests and the scripts that need a real
# Wayland display. Qt programs under it use the native Wayland platform; the caller's X display
# is not passed on, so nothing falls back to X unnoticed.
#
# weston (the default) draws no frames of its own, as GNOME does not: Qt draws them. It runs
# with the CPU renderer and its debug protocols, so `weston-screenshooter` can photograph the
# screen (into the current folder). sway asks for the compositor's frame, as KDE does; its
# output can be scaled live (`swaymsg output HEADLESS-1 scale 2`, SWAYSOCK is exported) and
# photographed with grim. sway refuses to run as root, so as root it runs as nobody. With
# --second-scale N, sway has a second output, HEADLESS-2, right of the first and as large in
# logical pixels, at scale N.
#
# With --xwayland, weston also serves X clients, as GNOME does, and DISPLAY names its X server.
#
# Exports QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY (the socket's full path), XDG_RUNTIME_DIR
# (a private folder) and WIGGAN_WAYLAND (weston or sway) to the command; its exit status is the
# command's.
# Usage: scripts/wayland.sh [--weston | --sway | --xwayland] [--scale N] [--second-scale N]
#          [--screen WIDTHxHEIGHT] COMMAND [ARGUMENT...]
set -euo pipefail
compositor=weston
xwayland=
scale=1
second=
screen=1280x800
while [ $# -gt 0 ]; do
  case "$1" in
    --weston) compositor=weston; shift ;;
    --sway) compositor=sway; shift ;;
    --xwayland) xwayland=--xwayland; shift ;;
    --scale) scale="$2"; shift 2 ;;
    --second-scale) second="$2"; shift 2 ;;
    --screen) screen="$2"; shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || {
  echo "usage: $0 [--weston | --sway | --xwayland] [--scale N] [--second-scale N] [--screen WxH]" \
    "COMMAND [ARGUMENT...]" >&2
  exit 2
}
[ -z "$xwayland" ] || [ "$compositor" = weston ] || { echo "--xwayland is weston's" >&2; exit 2; }
source "$(dirname "${BASH_SOURCE[0]}")/lib/tools.sh"
need_tools "$compositor"
[ "$compositor" = weston ] || need_tools swaymsg grim
[ -z "$xwayland" ] || need_tools Xwayland
[ -z "$second" ] || [ "$compositor" = sway ] || { echo "--second-scale is sway's" >&2; exit 2; }
width="${screen%x*}"
height="${screen#*x}"

# Each run has folders of its own, so that tests in parallel never share a socket. The
# compositor's folder is its XDG_RUNTIME_DIR; the command gets another, its own.
parent="${TMPDIR:-/tmp}"
# sway, run as nobody, must reach its folder from the root of the file system.
[ "$compositor" = sway ] && [ "$(id -u)" -eq 0 ] && parent=/tmp
base="$(mktemp -d "$parent/wiggan-wayland.XXXXXX")"
runtime="$base/compositor"
client="$base/client"
mkdir -m 700 "$runtime" "$client"
chmod 711 "$base"
compositor_pid=
cleanup() {
  if [ -n "$compositor_pid" ]; then
    kill "$compositor_pid" 2>/dev/null || true
    # A compositor that took the signal before its event loop ran never ends by it.
    for _ in $(seq 1 200); do
      kill -0 "$compositor_pid" 2>/dev/null || break
      sleep 0.025
    done
    kill -KILL "$compositor_pid" 2>/dev/null || true
    wait "$compositor_pid" 2>/dev/null || true
  fi
  rm -rf "$base"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

log="$base/compositor.log"
if [ "$compositor" = weston ]; then
  socket=wiggan-wayland
  XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --use-pixman --debug \
    --width="$width" --height="$height" --scale="$scale" --idle-time=0 --socket="$socket" \
    --no-config $xwayland >"$log" 2>&1 &
  compositor_pid=$!
else
  socket=wayland-1
  cat >"$runtime/sway.conf" <<EOF
output HEADLESS-1 resolution ${width}x${height} scale $scale position 0 0
xwayland disable
EOF
  outputs=1
  if [ -n "$second" ]; then
    outputs=2
    # As many pixels as its scale asks, so that it is as large as the first in logical pixels.
    place="$(awk -v w="$width" -v h="$height" -v s="$second" -v f="$scale" \
      'BEGIN {printf "resolution %dx%d scale %s position %d 0", w * s / f, h * s / f, s, w / f}')"
    echo "output HEADLESS-2 $place" >>"$runtime/sway.conf"
  fi
  run_as=()
  if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$runtime"
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  XDG_RUNTIME_DIR="$runtime" HOME="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_HEADLESS_OUTPUTS="$outputs" WLR_RENDERER=pixman "${run_as[@]}" \
    sway --config "$runtime/sway.conf" \
    >"$log" 2>&1 &
  compositor_pid=$!
fi

# Up once its socket is there (and, for sway, the socket of its commands); bounded.
for _ in $(seq 1 400); do
  if [ -S "$runtime/$socket" ]; then
    [ "$compositor" = weston ] && break
    compgen -G "$runtime/sway-ipc.*.sock" >/dev/null && break
  fi
  kill -0 "$compositor_pid" 2>/dev/null || break
  sleep 0.025
done
if [ ! -S "$runtime/$socket" ]; then
  echo "$compositor did not start:" >&2
  cat "$log" >&2
  exit 1
fi
x_display=
if [ -n "$xwayland" ]; then
  for _ in $(seq 1 400); do
    x_display="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log")"
    [ -n "$x_display" ] && break
    sleep 0.025
  done
  [ -n "$x_display" ] || { echo "weston started no X server:" >&2; cat "$log" >&2; exit 1; }
fi
if [ "$compositor" = weston ]; then
  # The headless backend has no seat, and Qt 6.4's Wayland text input crashes when a line edit
  # takes the focus without one; the compose input context is the one Qt uses where no input
  # method runs.
  export QT_IM_MODULE=compose
else
  SWAYSOCK="$(compgen -G "$runtime/sway-ipc.*.sock" | head -n 1)"
  export SWAYSOCK
  # Its event loop runs once it answers on its command socket.
  for _ in $(seq 1 400); do
    swaymsg -t get_version >/dev/null 2>&1 && break
    sleep 0.025
  done
fi

export QT_QPA_PLATFORM=wayland
export WAYLAND_DISPLAY="$runtime/$socket"
export XDG_RUNTIME_DIR="$client"
export WIGGAN_WAYLAND="$compositor"
if [ -n "$x_display" ]; then
  export DISPLAY="$x_display"
else
  unset DISPLAY
fi
status=0
"$@" || status=$?
exit "$status"
