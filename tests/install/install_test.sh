#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix as a player would and checks what lands where: the
# program, the launcher, the manual page, the menu entry, the AppStream metainfo and the icons,
# and nothing else. Then starts the game through the launcher and lets it seed its score file
# in its own folder by opening the high scores, and last removes the install with the uninstall
# target, which must take every installed file and every folder the install made, and leave
# the score file. Needs an X server: CTest runs it through scripts/xvfb.sh.
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
cmake="$1"
build="$2"
source_dir="$3"
app_id="$4"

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
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; restore_lists; rm -rf "$work"' EXIT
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

score_file="$prefix/libexec/wiggan/Wiggan.dat"
[ ! -e "$score_file" ] || fail "the install brought a score file"

# Started by name from PATH and from another folder, as a menu or a terminal would.
cd "$work"
PATH="$prefix/bin:$PATH" wiggan >"$work/program.log" 2>&1 &
pid=$!

id="$(timeout 30 xdotool search --sync --onlyvisible --name '^Wiggan$')" \
  || fail "no Wiggan window"
[ "$(readlink "/proc/$pid/exe")" = "$program" ] || fail "the launcher did not exec the program"

# The third button: High Scores, whose dialog creates and seeds the score file.
xdotool mousemove --window "$id" 110 386 click 1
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

# The sixth button: Exit.
xdotool mousemove --window "$id" 242 386 click 1
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "Exit left the game running"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || { cat "$work/program.log"; fail "the game ended with status $status"; }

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
echo "installed, started from the launcher, score file seeded at $score_file, uninstalled" \
  "keeping the score file"
