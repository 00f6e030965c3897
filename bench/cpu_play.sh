#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What a game at the fastest speed costs: starts the real program on a display server of its
# own, starts a game in "Simple" mode at "Very Fast" through the options dialog, keeps the
# wiggan alive by steering it round a square, and prints the CPU time the game process and the
# display server spent over 10 s of steady play (all their threads, from schedstat), how often
# the game's main thread was woken, the time to the first shown window and the peak resident
# size. The 10 s begin 1 s after OK, once the dialog has closed and the window has been
# repainted whole: what they hold is ticks and the turns a player makes, as in bench/floor's
# window. Five rounds, then min/median/max.
# Usage: bash bench/cpu_play.sh [path to the built wiggan, default build/release/wiggan] [rounds]
#        [x11 | wayland | xwayland]
# x11 (the default) plays on Xvfb, driven by xdotool. wayland plays natively on a headless sway,
# xwayland on that sway's Xwayland; both are driven by wtype, and the server's CPU is sway's
# (with Xwayland's). sway will not run as root: as root the script starts it as "nobody".
# Extra environment (QT_XCB_NO_MITSHM, say, or WIGGAN_PERF=<file> to profile a round) reaches
# the game. WIGGAN_CALLGRIND=<file> runs the game under callgrind, counting only the 10 s, and
# prints the instructions per tick, which the machine's load does not change (one profile a
# round, <file>.<round>).
set -euo pipefail
[ -n "${WIGGAN_TRACE:-}" ] && set -x
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(readlink -f "${1:-$root/build/release/wiggan}")"
rounds="${2:-5}"
mode="${3:-x11}"
[ -x "$program" ] || { echo "no program at $program"; exit 1; }
case "$mode" in x11 | wayland | xwayland) ;; *) echo "unknown mode $mode"; exit 1 ;; esac

work="$(mktemp -d)"
xpid=""
pid=""
swaydir=""
cleanup() {
  # Each process ends before the folders it may still write into go.
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null || true
  [ -n "$swaydir" ] && rm -rf "$swaydir"
  rm -rf "$work"
}
trap cleanup EXIT
source "$root/bench/lib/measure.sh"

if [ "$mode" = x11 ]; then
  start_xvfb
else
  # A headless sway of our own, with Xwayland running from the start in xwayland mode.
  swaydir="$(mktemp -d /tmp/wiggan-sway.XXXXXX)"
  as=()
  if [ "$(id -u)" = 0 ]; then
    chown nobody "$swaydir"
    as=(runuser -u nobody --)
  fi
  xw=disable
  [ "$mode" = xwayland ] && xw=force
  printf 'output HEADLESS-1 resolution 1280x800\nxwayland %s\nexec sh -c %s\n' "$xw" \
    "'echo \$DISPLAY >$swaydir/display'" >"$swaydir/config"
  chmod 644 "$swaydir/config"
  "${as[@]}" env -i PATH="$PATH" XDG_RUNTIME_DIR="$swaydir" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 sway -c "$swaydir/config" >"$work/sway.log" 2>&1 &
  xpid=$!
  for _ in $(seq 1 500); do
    [ -S "$swaydir/wayland-1" ] && [ -s "$swaydir/display" ] && break
    sleep 0.01
  done
  [ -S "$swaydir/wayland-1" ] || { echo "sway did not start"; cat "$work/sway.log"; exit 1; }
  [ "$(id -u)" = 0 ] && xpid="$(pgrep -P "$xpid" -x sway || echo "$xpid")"
  export WAYLAND_DISPLAY="$swaydir/wayland-1"
  export SWAYSOCK="$(ls "$swaydir"/sway-ipc.*.sock)"
  mkdir -p "$work/runtime"
  chmod 700 "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime"
  if [ "$mode" = xwayland ]; then
    for _ in $(seq 1 500); do
      [ -n "$(head -n1 "$swaydir/display")" ] && break
      sleep 0.01
    done
    export DISPLAY="$(head -n1 "$swaydir/display")"
    for _ in $(seq 1 500); do
      [ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && pgrep -P "$xpid" -x Xwayland >/dev/null && break
      sleep 0.01
    done
    # Xwayland lets in only sway's own user unless told otherwise.
    [ "$(id -u)" = 0 ] && "${as[@]}" env DISPLAY="$DISPLAY" xhost +si:localuser:root >/dev/null
    export QT_QPA_PLATFORM=xcb
  else
    export QT_QPA_PLATFORM=wayland
  fi
fi
cp "$program" "$work/wiggan"
source "$root/scripts/lib/window.sh"

# How often the main thread has gone to sleep and been woken.
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/"$1"/task/"$1"/status; }

: >"$work/game" >"$work/x" >"$work/start" >"$work/rss"
# The server's CPU: Xvfb, or sway with its Xwayland.
server_cpu() {
  local total child
  total=$(cpu "$xpid")
  for child in $(pgrep -P "$xpid" -x Xwayland || true); do
    total=$((total + $(cpu "$child")))
  done
  echo "$total"
}
# The main window's id (X) or its content's place on the screen, "x y" (sway), once shown.
find_main() {
  if [ "$mode" = wayland ]; then
    swaymsg -t get_tree 2>/dev/null | jq -r --argjson pid "$1" '.. | objects
      | select(.pid? == $pid and .name? == "Wiggan" and .visible? == true)
      | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y)"' | head -n1 | grep .
  else
    xdotool search --onlyvisible --name '^Wiggan$' 2>/dev/null
  fi
}
# How many windows titled "Wiggan" are shown: the options dialog carries the main window's title.
shown_windows() {
  if [ "$mode" = x11 ]; then
    xdotool search --onlyvisible --name '^Wiggan$' 2>/dev/null | wc -l
  else
    swaymsg -t get_tree 2>/dev/null | jq '[.. | objects | select(.name? == "Wiggan"
      and .visible? == true and (.type? == "con" or .type? == "floating_con"))] | length'
  fi
}
for round in $(seq 1 "$rounds"); do
  rm -f "$work/Wiggan.dat"
  t0=$(now)
  if [ -n "${WIGGAN_PERF:-}" ]; then
    perf record -q -o "$WIGGAN_PERF" --call-graph dwarf -F 10000 -- "$work/wiggan" \
      >"$work/program.log" 2>&1 &
  elif [ -n "${WIGGAN_CALLGRIND:-}" ]; then
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$WIGGAN_CALLGRIND.$round" \
      "$work/wiggan" >"$work/program.log" 2>&1 &
  else
    "$work/wiggan" >"$work/program.log" 2>&1 &
  fi
  pid=$!
  launcher=$pid
  if [ -n "${WIGGAN_PERF:-}" ]; then
    until child="$(pgrep -P "$launcher" -x wiggan)"; do sleep 0.01; done
    pid=$child
  fi
  if [ "$mode" = x11 ]; then
    main="$(wiggan_wait_window Wiggan)"
  else
    main=""
    until main="$(find_main "$pid")"; do
      sleep 0.002
      [ $(($(now) - t0)) -lt 30000000000 ] && kill -0 "$pid" 2>/dev/null || {
        echo "no window"; cat "$work/program.log"; exit 1
      }
    done
  fi
  started=$(($(now) - t0))

  if [ "$mode" = x11 ]; then
    # New Game opens the options dialog, which carries the main window's title too.
    wiggan_check_controls "$main" frmMain
    wiggan_click "$main" cmdStartGame
  else
    # The board has the focus: Tab reaches New Game, which Space presses. Each wtype brings a
    # keyboard of its own, which the program has to be told of before the first key.
    wtype -s 300 -k Tab -k space
  fi
  for _ in $(seq 1 500); do
    [ "$(shown_windows)" -ge 2 ] && break
    sleep 0.01
  done
  [ "$(shown_windows)" -ge 2 ] || { echo "the options dialog did not open"; exit 1; }
  sleep 0.3
  if [ "$mode" = x11 ]; then
    options="$(wiggan_wait_window Wiggan "$main")"
    wiggan_check_controls "$options" frmOption
    # "Simple", then the speed list (next in the focus order) to its last entry, "Very Fast".
    wiggan_click "$options" optNoLevel
    sleep 0.1
    xdotool key Tab End
    sleep 0.1
    xdotool mousemove --window "$main" 300 200
  else
    # "Multi level" has the focus; Down moves to "Simple", Tab to the speed list.
    wtype -s 300 -k Down -s 100 -k Tab -s 100 -k End
    sleep 0.1
  fi
  # OK starts the game: the head at (8, 4) heads right, a step every 48 ms. Every 480 ms (ten
  # steps) it turns clockwise round a square in the free middle of the first level. One xdotool
  # (one wtype) does the click and all the turns: each one started costs the server about
  # 0.75 ms (connection, extensions, keyboard map), which would be measured as the game's. It
  # steers on in the background through the settling second and the measured 10 s.
  keys=(Down Left Up Right)
  if [ "$mode" = x11 ]; then
    steer=(mousemove --window "$options" $(wiggan_point cmdOk) click 1 mousemove --window "$main" 300 200)
    for k in $(seq 0 23); do
      steer+=(sleep "$([ "$k" -eq 0 ] && echo 0.504 || echo 0.48)" key --delay 0 "${keys[$((k % 4))]}")
    done
  else
    steer=(-s 300 -k Return)
    for k in $(seq 0 23); do
      steer+=(-s "$([ "$k" -eq 0 ] && echo 504 || echo 480)" -k "${keys[$((k % 4))]}")
    done
  fi
  begin=$(now)
  if [ "$mode" = x11 ]; then xdotool "${steer[@]}" & else wtype "${steer[@]}" & fi
  steering=$!
  # wtype's first 300 ms are idle; then a second for the dialog to close and the window to be
  # repainted, which are not play.
  settle=1000000000
  [ "$mode" = x11 ] || settle=1300000000
  until_after() {
    local rest=$(($1 - $(now)))
    [ "$rest" -gt 0 ] && sleep "$(awk -v n="$rest" 'BEGIN {printf "%.4f", n / 1e9}')" || true
  }
  until_after $((begin + settle))
  [ -n "${WIGGAN_CALLGRIND:-}" ] && callgrind_control -i on "$pid" >/dev/null 2>&1
  game0=$(cpu "$pid")
  x0=$(server_cpu)
  wake0=$(wakeups "$pid")
  until_after $((begin + settle + 10000000000))
  game1=$(cpu "$pid")
  x1=$(server_cpu)
  wake1=$(wakeups "$pid")
  rss=$(awk '/VmHWM/ {print $2}' /proc/"$pid"/status)
  anon=$(awk '/RssAnon/ {print $2}' /proc/"$pid"/status)
  [ -n "${WIGGAN_CALLGRIND:-}" ] && callgrind_control -i off "$pid" >/dev/null 2>&1
  wait "$steering"

  # A round counts only if the wiggan is still alive: no white "You Fail!" on the board.
  if [ "$mode" = wayland ]; then
    read -r mx my <<<"$main"
    grim -g "$((mx + 191)),$((my + 152)) 241x53" "$work/message.png"
  else
    import -window "$(xdotool search --onlyvisible --name '^Wiggan$' | head -n1)" \
      -crop 241x53+191+152 "$work/message.png"
  fi
  white=$(convert "$work/message.png" -fill black +opaque white -fill white -opaque white \
    -format "%[fx:int(mean*w*h)]" info:)
  alive=yes
  [ "$white" -lt 100 ] || alive=no
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # perf writes its profile once the game has ended.
  wait "$launcher" 2>/dev/null || true
  pid=""
  echo "round $round: game $(ms $((game1 - game0))) ms, server $(ms $((x1 - x0))) ms," \
    "window after $(ms "$started") ms, peak RSS $((rss / 1024)) MB, anon $((anon / 1024)) MB," \
    "main-thread wakeups $((wake1 - wake0)), alive $alive"
  [ "$alive" = yes ] || { echo "the wiggan died; the steering lost its square"; exit 1; }
  [ -z "${WIGGAN_CALLGRIND:-}" ] ||
    echo "round $round callgrind: $(python3 "$root/bench/callgrind_ticks.py" \
      "$WIGGAN_CALLGRIND.$round" frmMain::Timer1_Timer)"
  keep_round $((game1 - game0)) $((x1 - x0)) "$started" "$rss"
done

summary game "$mode"
