# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the scripts that drive the real program on an X screen (the screenshots, the CPU
# benchmark, the window test): starting a copy of the program, waiting for its windows, and the
# places of the controls they click. The places come from the windows' layout table below, and
# every check fails loudly, so that a changed layout stops the script instead of letting it
# click beside a button.
# Needs xdotool, xwininfo and ImageMagick; DISPLAY must name the X screen.
source "$(dirname "${BASH_SOURCE[0]}")/tools.sh"
need_tools xdotool xwininfo import

# The layout table: the client size of each window, and each control's window, kind (button,
# list or option), left, top, width and height in pixels in that window's client area. The
# options dialog's controls lie in its frame at 4, 0.
wiggan_layout() {
  case "$1" in
    frmMain) echo 621 406 ;;
    cmdStartGame) echo frmMain button 4 368 37 37 ;;
    cmdRestartLevel) echo frmMain button 48 368 37 37 ;;
    cmdHighScores) echo frmMain button 92 368 37 37 ;;
    cmdOption) echo frmMain button 136 368 37 37 ;;
    cmdAbout) echo frmMain button 180 368 37 37 ;;
    cmdExit) echo frmMain button 224 368 37 37 ;;
    frmOption) echo 246 102 ;;
    optLevel) echo frmOption option $((4 + 8)) $((0 + 16)) 77 17 ;;
    optNoLevel) echo frmOption option $((4 + 8)) $((0 + 36)) 77 17 ;;
    cboMouseNumber) echo frmOption list $((4 + 172)) $((0 + 12)) 65 21 ;;
    cboSpeed) echo frmOption list $((4 + 172)) $((0 + 36)) 65 21 ;;
    cmdOk) echo frmOption button 91 72 65 25 ;;
    *) echo "no $1 in the layout table" >&2; return 1 ;;
  esac
}

# The controls of a window, in the order of the table.
wiggan_controls() {
  case "$1" in
    frmMain) echo cmdStartGame cmdRestartLevel cmdHighScores cmdOption cmdAbout cmdExit ;;
    frmOption) echo optLevel optNoLevel cboMouseNumber cboSpeed cmdOk ;;
    *) echo "no window $1 in the layout table" >&2; return 1 ;;
  esac
}

# wiggan_point CONTROL: "x y" where a click hits the control, in its window: the middle of a
# button or list, the round indicator of an option button (its caption may be shorter than
# its box).
wiggan_point() {
  local row window kind left top width height
  row="$(wiggan_layout "$1")" || return 1
  read -r window kind left top width height <<<"$row"
  if [ "$kind" = option ]; then
    echo $((left + 8)) $((top + height / 2))
  else
    echo $((left + width / 2)) $((top + height / 2))
  fi
}

# wiggan_start PROGRAM [LOG]: starts a copy of the program from a folder of its own
# ($wiggan_work), so that the score file it seeds stays out of the build folder; its output goes
# to LOG (default $wiggan_work/program.log), its process id to $wiggan_pid. wiggan_stop ends it.
wiggan_start() {
  wiggan_work="$(mktemp -d)"
  cp "$1" "$wiggan_work/wiggan"
  "$wiggan_work/wiggan" >"${2:-$wiggan_work/program.log}" 2>&1 &
  wiggan_pid=$!
}

wiggan_stop() {
  # The program may still be writing its score file: it ends before its folder goes.
  if [ -n "${wiggan_pid:-}" ]; then
    kill "$wiggan_pid" 2>/dev/null || true
    wait "$wiggan_pid" 2>/dev/null || true
  fi
  [ -z "${wiggan_work:-}" ] || rm -rf "$wiggan_work"
}

# wiggan_wait_window TITLE [OTHER_THAN]: the id of the one visible window with exactly this
# title, other than the window OTHER_THAN (the options dialog shares the main window's title),
# as soon as it is mapped; fails after 30 s, or when there is more than one.
wiggan_wait_window() {
  local ids deadline=$((SECONDS + 30))
  while :; do
    ids="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)"
    [ -z "${2:-}" ] || ids="$(grep -vx "$2" <<<"$ids" || true)"
    [ -z "$ids" ] || break
    [ "$SECONDS" -lt "$deadline" ] || { echo "no window titled \"$1\" after 30 s" >&2; return 1; }
    # Short, for the benchmark's time to the first window.
    sleep 0.002
  done
  [ "$(wc -l <<<"$ids")" -eq 1 ] || {
    echo "expected one window titled \"$1\", got:" $ids >&2
    return 1
  }
  echo "$ids"
}

# wiggan_check_size ID WINDOW: the window's client area has the table's size.
wiggan_check_size() {
  local info width height expected
  info="$(xwininfo -id "$1")"
  width=$(awk '/Width:/ {print $2}' <<<"$info")
  height=$(awk '/Height:/ {print $2}' <<<"$info")
  expected="$(wiggan_layout "$2")" || return 1
  [ "$width $height" = "$expected" ] || {
    echo "$2 is ${width} x ${height}, not the ${expected/ / x } of its layout table" >&2
    return 1
  }
}

# wiggan_check_controls ID WINDOW: the window has the table's size, and each of its controls
# shows its edge where the table puts it: on the row (and, for buttons and lists, the column)
# of its click point, the pixel just outside its left (top) edge is the window's background,
# as in its top-left corner, and the pixel on that edge is not. Shots are taken until the
# window has painted them all (bounded, each shot takes its own time).
wiggan_check_controls() {
  wiggan_check_size "$1" "$2" || return 1
  local controls shot control window kind left top width height x y
  local format="background %[pixel:p{1,1}] -\n"
  controls="$(wiggan_controls "$2")" || return 1
  for control in $controls; do
    read -r window kind left top width height <<<"$(wiggan_layout "$control")"
    read -r x y <<<"$(wiggan_point "$control")"
    format+="$control:left %[pixel:p{$left,$y}] %[pixel:p{$((left - 1)),$y}]\n"
    if [ "$kind" != option ]; then
      format+="$control:top %[pixel:p{$x,$top}] %[pixel:p{$x,$((top - 1))}]\n"
    fi
  done
  shot="$(mktemp --suffix=.png)"
  local missing="" edge inside outside background=""
  for _ in $(seq 1 50); do
    import -window "$1" "$shot"
    missing=""
    while read -r edge inside outside; do
      if [ "$edge" = background ]; then
        background="$inside"
      elif [ "$outside" != "$background" ] || [ "$inside" = "$background" ]; then
        missing+=" $edge"
      fi
    done < <(convert "$shot" -format "$format" info:)
    if [ -z "$missing" ]; then break; fi
  done
  rm -f "$shot"
  [ -z "$missing" ] || {
    echo "$2: no edge where the layout table puts$missing" >&2
    return 1
  }
}

# wiggan_click ID CONTROL: clicks the control in the window.
wiggan_click() {
  local point x y
  point="$(wiggan_point "$2")" || return 1
  read -r x y <<<"$point"
  xdotool mousemove --window "$1" "$x" "$y" click 1
}
