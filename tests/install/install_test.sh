#!/usr/bin/env bash
# Installs the build into a fresh prefix as a player would, checks what lands where, then starts
# the game through the launcher on a virtual X screen and lets it seed its score file in its own
# folder by opening the high scores.
set -euo pipefail
cmake="$1"
build="$2"
source_dir="$3"

if [ -z "${WIGGAN_INSIDE_XVFB:-}" ]; then
  export WIGGAN_INSIDE_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" bash "$0" "$@"
fi

fail() { echo "FAIL: $*"; exit 1; }

work="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# A space in the prefix, as in many home folders, must survive the launcher and the desktop entry.
prefix="$work/home dir/.local"

# The install rewrites the build's install_manifest.txt; keep the player's own list of installed
# files, which is what they remove the game by.
manifest="$build/install_manifest.txt"
saved=""
[ -f "$manifest" ] && saved="$work/install_manifest.txt" && cp "$manifest" "$saved"
installed=0
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || installed=$?
if [ -n "$saved" ]; then cp "$saved" "$manifest"; else rm -f "$manifest"; fi
[ "$installed" -eq 0 ] || { cat "$work/install.log"; fail "cmake --install failed"; }

program="$prefix/lib/wiggan/wiggan"
launcher="$prefix/bin/wiggan"
desktop="$prefix/share/applications/wiggan.desktop"
[ -x "$program" ] || fail "no program at $program"
[ -x "$launcher" ] || fail "no launcher at $launcher"
[ -f "$desktop" ] || fail "no desktop entry at $desktop"

for icon in "16x16 wiggan16.png" "32x32 wiggan.png" "64x64 wiggan@2x.png"; do
  read -r size artwork <<<"$icon"
  file="$prefix/share/icons/hicolor/$size/apps/wiggan.png"
  [ -f "$file" ] || fail "no icon at $file"
  cmp -s "$file" "$source_dir/assets/icons/$artwork" || fail "$file is not $artwork"
  actual="$(identify -format '%wx%h' "$file")"
  [ "$actual" = "$size" ] || fail "$file is $actual, not $size"
done

cat "$desktop"
for line in 'Type=Application' 'Name=Wiggan' 'Icon=wiggan' 'Categories=Game;ArcadeGame;' \
  "Exec=\"$launcher\""; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks the line $line"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
else
  echo "desktop-file-validate not installed; entry not validated"
fi

score_file="$prefix/lib/wiggan/Wiggan.dat"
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
echo "installed, started from the launcher, score file seeded at $score_file"
