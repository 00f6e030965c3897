#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix as a player would and checks what lands where: the
# program, the launcher, the manual page, the menu entry, the AppStream metainfo and the icons,
# and nothing else. Then starts the game through the launcher and lets it seed its score file
# in its own folder by opening the high scores. Then makes the program's folder read-only and
# plays as a user who cannot write it: the scores go to the player's data folder and are kept
# from one start to the next without a message, and a file-size limit of 0 shows the write
# failure instead of ending the game. Where a FAT folder can be mounted, a copy of the program
# plays once there. Last removes the install with the uninstall target, which must take every
# installed file and every folder the install made, and leave the score file. Needs an X
# server: CTest runs it through scripts/xvfb.sh.
set -euo pipefail
cmake="$1"
build="$2"
source_dir="$3"
app_id="$4"
# The places of the buttons it clicks.
source "$source_dir/scripts/lib/window.sh"

fail() { echo "FAIL: $*"; exit 1; }

work="$(mktemp -d)"
pid=""
# A space in the prefix, as in many home folders, must survive the launcher and the desktop entry.
prefix="$work/home dir/.local"

# The install rewrites the build's install_manifest.txt and install_folders.txt, which the
# uninstall target reads; the player's own lists are put back at the end.
manifest="$build/install_manifest.txt"
folders="$build/install_folders.txt"
mkdir "$work/saved"
for list in "$manifest" "$folders"; do
  [ ! -f "$list" ] || cp "$list" "$work/saved/"
done
restore_lists() {
  for list in "$manifest" "$folders"; do
    if [ -f "$work/saved/$(basename "$list")" ]; then cp "$work/saved/$(basename "$list")" "$list"
    else rm -f "$list"; fi
  done
}
fat_mount=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  [ -n "$fat_mount" ] && fusermount -u "$fat_mount" 2>/dev/null
  [ -n "${program_dir:-}" ] && chmod u+w "$program_dir" 2>/dev/null
  restore_lists
  rm -rf "$work"
}
trap cleanup EXIT
rm -f "$folders"
# A folder that was there before, like a player's menu folder, stays after the uninstall.
mkdir -p "$prefix/share/applications"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" \
  || { cat "$work/install.log"; fail "cmake --install failed"; }
echo "installed files:"
(cd "$prefix" && find . -type f | sort) | tee "$work/installed.txt"
cat >"$work/expected.txt" <<EXPECTED
./bin/wiggan
./libexec/wiggan/wiggan
./share/applications/$app_id.desktop
./share/icons/hicolor/128x128/apps/$app_id.png
./share/icons/hicolor/16x16/apps/$app_id.png
./share/icons/hicolor/256x256/apps/$app_id.png
./share/icons/hicolor/32x32/apps/$app_id.png
./share/icons/hicolor/48x48/apps/$app_id.png
./share/icons/hicolor/64x64/apps/$app_id.png
./share/icons/hicolor/scalable/apps/$app_id.svg
./share/man/man6/wiggan.6
./share/metainfo/$app_id.metainfo.xml
EXPECTED
diff -u "$work/expected.txt" "$work/installed.txt" || fail "the install put other files in place"
[ -z "$(cd "$prefix" && find . ! -type f ! -type d)" ] || fail "the install made links or devices"

program="$prefix/libexec/wiggan/wiggan"
program_dir="$(dirname "$program")"
launcher="$prefix/bin/wiggan"
desktop="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[ -x "$program" ] || fail "no program at $program"
[ -x "$launcher" ] || fail "no launcher at $launcher"
[ -f "$desktop" ] || fail "no desktop entry at $desktop"
cmp -s "$prefix/share/man/man6/wiggan.6" "$source_dir/packaging/wiggan.6" \
  || fail "the installed manual page is not packaging/wiggan.6"
# The launcher passes the options on, and the program answers them without a display.
answer="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$launcher" --version)" \
  || fail "the launcher's --version failed"
[[ "$answer" =~ ^wiggan\ [0-9]+\.[0-9]+ ]] || fail "the launcher's --version printed $answer"

[ -f "$metainfo" ] || fail "no metainfo at $metainfo"
grep -qF "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch $app_id.desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

icons="$prefix/share/icons/hicolor"
scalable="$icons/scalable/apps/$app_id.svg"
[ -f "$scalable" ] || fail "no scalable icon at $scalable"
cmp -s "$scalable" "$source_dir/assets/src/wiggan.svg" || fail "$scalable is not wiggan.svg"
# Each size from its own picture: the two drawn for 16 and 32, the larger ones drawn smoothly.
for icon in "16 icons/wiggan16.png" "32 icons/wiggan.png" "48 desktop/wiggan-48.png" \
  "64 desktop/wiggan-64.png" "128 desktop/wiggan-128.png" "256 desktop/wiggan-256.png"; do
  read -r size artwork <<<"$icon"
  file="$icons/${size}x${size}/apps/$app_id.png"
  [ -f "$file" ] || fail "no icon at $file"
  cmp -s "$file" "$source_dir/assets/$artwork" || fail "$file is not $artwork"
  actual="$(identify -format '%wx%h' "$file")"
  [ "$actual" = "${size}x${size}" ] || fail "$file is $actual, not ${size}x${size}"
done

cat "$desktop"
for line in 'Type=Application' 'Name=Wiggan' "Icon=$app_id" 'Categories=Game;ArcadeGame;' \
  "Exec=\"$launcher\""; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks the line $line"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"

score_file="$program_dir/Wiggan.dat"
[ ! -e "$score_file" ] || fail "the install brought a score file"

# Started by name from PATH and from another folder, as a menu or a terminal would.
cd "$work"
PATH="$prefix/bin:$PATH" wiggan >"$work/program.log" 2>&1 &
pid=$!

id="$(timeout 30 xdotool search --sync --onlyvisible --name '^Wiggan$')" \
  || fail "no Wiggan window"
[ "$(readlink "/proc/$pid/exe")" = "$program" ] || fail "the launcher did not exec the program"
# ps names the program by its own path, without the launcher's way there through bin/..
shown="$(tr '\0' '\n' <"/proc/$pid/cmdline" | head -n 1)"
[ "$shown" = "$program" ] || fail "ps shows the program as $shown"

# The third button: High Scores, whose dialog creates and seeds the score file.
wiggan_click "$id" cmdHighScores
timeout 30 xdotool search --sync --onlyvisible --name '^Top Scores$' >/dev/null \
  || fail "no Top Scores dialog"
[ -f "$score_file" ] || fail "no score file at $score_file"
size="$(stat -c %s "$score_file")"
[ "$size" -eq 202 ] || fail "score file is $size bytes"
[ "$(head -c 6 "$score_file")" = "Scores" ] || fail "score file does not start with Scores"
stray="$(find "$work" -name Wiggan.dat ! -path "$score_file")"
[ -z "$stray" ] || fail "score file also written to $stray"

xdotool key Return
for _ in $(seq 1 300); do
  xdotool search --onlyvisible --name '^Top Scores$' >/dev/null || break
  sleep 0.1
done
! xdotool search --onlyvisible --name '^Top Scores$' >/dev/null || fail "Return left the dialog open"

# exit_game LOG WHOSE: the sixth button, Exit, ends the game cleanly within 30 s.
exit_game() {
  wiggan_click "$id" cmdExit
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "Exit left $2 running"
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || { cat "$1"; fail "$2 ended with status $status"; }
}
exit_game "$work/program.log" "the game"

# A copy whose folder the player cannot write, as a system-wide install is. As root, the player
# is the user nobody; anyone else cannot write a folder without write permission.
player=()
if [ "$(id -u)" -eq 0 ]; then
  player=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  chmod 755 "$work" "$work/home dir"
  # The virtual screen's key, readable by the player.
  if [ -n "${XAUTHORITY:-}" ]; then
    cp "$XAUTHORITY" "$work/xauthority"
    chmod 644 "$work/xauthority"
    export XAUTHORITY="$work/xauthority"
  fi
fi
mv "$score_file" "$work/kept.dat"
chmod a-w "$program_dir"
data_home="$work/data"
mkdir "$data_home"
[ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$data_home"
data_file="$data_home/wiggan/Wiggan.dat"

# Starts the program as the player, with the data folder in the test's own folder.
start_player() {
  env XDG_DATA_HOME="$data_home" "${player[@]}" "$program" >>"$work/player.log" 2>&1 &
  pid=$!
  id="$(timeout 30 xdotool search --sync --onlyvisible --name '^Wiggan$' | head -n 1)" \
    || fail "no Wiggan window for the player"
}
wait_for() { timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" >/dev/null || fail "no $1 window"; }
wait_gone() {
  for _ in $(seq 1 300); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null || return 0
    sleep 0.1
  done
  fail "the $1 window stays open"
}
# xdotool matches names without regard to case; message boxes carry "wiggan", the window "Wiggan".
message_shown() {
  local window
  for window in $(xdotool search --onlyvisible --name '^wiggan$' 2>/dev/null); do
    [ "$(xdotool getwindowname "$window")" = wiggan ] && return 0
  done
  return 1
}
no_message() { ! message_shown || fail "a message box showed $1"; }
exit_player() { exit_game "$work/player.log" "the player's game"; }
show_high_scores() {
  wiggan_click "$id" cmdHighScores
  wait_for 'Top Scores'
}

# First start: the high scores seed the file in the data folder, made for the player alone.
start_player
show_high_scores
no_message "at the first start"
[ -f "$data_file" ] || fail "no score file at $data_file"
[ "$(stat -c %s "$data_file")" -eq 202 ] || fail "$data_file is not the seeded file"
[ "$(stat -c %a "$data_home/wiggan")" = 700 ] || fail "the data folder is not for the player alone"
[ ! -e "$score_file" ] || fail "the player's copy wrote $score_file"
xdotool key Return
wait_gone 'Top Scores'

# A game that runs into the border scores little, so the kept scores are lowered first: each of
# the three entries to -0.0001, which any game's score beats.
for offset in 50 98 146; do
  printf '\377\377\377\377\377\377\377\377' | dd of="$data_file" bs=1 seek="$offset" conv=notrunc 2>/dev/null
done
wiggan_click "$id" cmdStartGame
# The options dialog shares the main window's title.
for _ in $(seq 1 300); do
  [ "$(xdotool search --onlyvisible --name '^Wiggan$' | wc -l)" -ge 2 ] && break
  sleep 0.1
done
xdotool key Return
wait_for 'Enter your name'
no_message "at the end of the game"
xdotool type Ann
xdotool key Tab
xdotool type Lee
xdotool key Return
wait_gone 'Enter your name'
no_message "after the name entry"
exit_player

# Second start: the entry is there and shown, still without a message.
start_player
show_high_scores
no_message "at the second start"
[ "$(dd if="$data_file" bs=1 skip=10 count=3 2>/dev/null)" = Ann ] || fail "the first name was not kept"
[ "$(dd if="$data_file" bs=1 skip=30 count=3 2>/dev/null)" = Lee ] || fail "the last name was not kept"
xdotool key Return
wait_gone 'Top Scores'
exit_player
[ ! -e "$score_file" ] || fail "the player's copy wrote $score_file"

# A file-size limit of 0: the seeding's write fails with its message, and the game goes on.
rm -f "$data_file"
(
  ulimit -f 0
  exec env XDG_DATA_HOME="$data_home" "${player[@]}" "$program" >>"$work/player.log" 2>&1
) &
pid=$!
id="$(timeout 30 xdotool search --sync --onlyvisible --name '^Wiggan$' | head -n 1)" \
  || fail "no Wiggan window under the file-size limit"
wiggan_click "$id" cmdHighScores
for _ in $(seq 1 300); do
  message_shown && break
  sleep 0.1
done
message_shown || fail "no message for the write failure under the file-size limit"
kill -0 "$pid" 2>/dev/null || fail "the game ended under the file-size limit"
while message_shown; do
  xdotool key Return
  sleep 0.2
done
wait_for 'Top Scores'
xdotool key Return
wait_gone 'Top Scores'
exit_player
grep -q 'File too large\|SIGXFSZ' "$work/player.log" && fail "the file-size limit reached the program as a signal"

# A copy on a FAT folder, as on a USB stick: an image mounted through FUSE where the machine
# allows it.
fat_skip=""
if ! command -v mkfs.vfat >/dev/null || ! command -v fusefat >/dev/null; then
  fat_skip="mkfs.vfat or fusefat is not installed"
elif [ ! -c /dev/fuse ]; then
  fat_skip="there is no /dev/fuse"
else
  truncate -s 32M "$work/fat.img"
  mkfs.vfat "$work/fat.img" >/dev/null
  mkdir "$work/fat"
  if fusefat -o rw+ "$work/fat.img" "$work/fat" >/dev/null 2>&1; then
    fat_mount="$work/fat"
    # The FUSE driver itself must keep a write inside a file where it was made, also through
    # the handle that has grown the file, as every seeding writes.
    probe="$(perl -e 'open(my $f, "+>", $ARGV[0]) or die; syswrite($f, "A" x 10); syswrite($f, "B" x 10);
      sysseek($f, 12, 0); syswrite($f, "CC"); close($f); open($f, "<", $ARGV[0]) or die; print <$f>;' \
      "$work/fat/probe")"
    if [ "$probe" != AAAAAAAAAABBCCBBBBBB ]; then
      fat_skip="the FUSE FAT driver (fusefat, whose writing is experimental) puts a write inside a file that the same handle has grown at the wrong place, so no writer can keep a file of records there; the kernel has no vfat here"
    else
      rm -f "$work/fat/probe"
      cp -r "$program_dir" "$work/fat/wiggan"
      "$work/fat/wiggan/$(basename "$program")" >"$work/fat.log" 2>&1 &
      pid=$!
      id="$(timeout 30 xdotool search --sync --onlyvisible --name '^Wiggan$' | head -n 1)" \
        || fail "no Wiggan window on FAT"
      show_high_scores
      no_message "on FAT"
      fat_file="$work/fat/wiggan/Wiggan.dat"
      [ "$(stat -c %s "$fat_file")" -eq 202 ] || fail "no seeded score file on FAT"
      [ "$(ls "$work/fat/wiggan" | grep -c '^Wiggan\.dat')" -eq 1 ] || fail "stray files on FAT"
      xdotool key Return
      wait_gone 'Top Scores'
      exit_player
    fi
  else
    fat_skip="fusefat cannot mount here"
  fi
fi
if [ -n "$fat_skip" ]; then
  echo "SKIPPED the game on a FAT folder: $fat_skip"
else
  echo "played once on a FAT folder mounted through FUSE"
fi
chmod u+w "$program_dir"
mv "$work/kept.dat" "$score_file"

# The uninstall target takes every file the install listed and leaves the player's scores.
"$cmake" --build "$build" --target uninstall >"$work/uninstall.log" \
  || { cat "$work/uninstall.log"; fail "the uninstall target failed"; }
while IFS= read -r file; do
  [ ! -e "$file" ] && [ ! -L "$file" ] || fail "the uninstall left $file"
done <"$manifest"
[ -f "$score_file" ] || fail "the uninstall removed the score file"
# Of the folders the install made, from "home dir" down, only those on the way to the scores
# stay, beside the menu folder that was there before.
left="$(cd "$work/home dir" && find . | sort | tr '\n' ' ')"
[ "$left" = ". ./.local ./.local/libexec ./.local/libexec/wiggan ./.local/libexec/wiggan/Wiggan.dat ./.local/share ./.local/share/applications " ] \
  || fail "after the uninstall the prefix holds: $left"
[ ! -e "$folders" ] || fail "the uninstall kept its list of folders"
echo "installed, started from the launcher, score file seeded at $score_file, kept in the" \
  "player's data folder for a read-only copy, uninstalled keeping the score file"
