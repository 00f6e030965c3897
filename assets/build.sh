#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates every PNG under assets/ from the SVG sources in assets/src.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert (imagemagick),
# plus the fonts named in src/credits.svg. Run from anywhere; the PNGs are
# committed, so the build itself never runs this.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
src="$here/src"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

# Same convert in every shell: ImageMagick 6 from Debian.
IM=/usr/bin/convert
[ -x "$IM" ] || IM=convert
# No time stamps or other chunks that change from run to run.
STRIP="-strip -define png:exclude-chunks=date,time"

# opaque SVG OUT W H: flattened onto black at exactly W x H, with the faint
# rims that antialiasing leaves around a figure forced to pure black, so the
# level colour shows unchanged when the sprite is OR-ed onto it.
opaque() {
  rsvg-convert -w "$3" -h "$4" -o "$tmp/r.png" "$1"
  $IM "$tmp/r.png" -background black -alpha remove -alpha off \
    -gravity northwest -extent "$3x$4" \
    -fuzz 1.5% -fill black -opaque black $STRIP "PNG24:$2"
}

# alpha SVG OUT W H: a button icon on a transparent ground.
alpha() {
  rsvg-convert -w "$3" -h "$4" -o "$tmp/r.png" "$1"
  $IM "$tmp/r.png" -background none -gravity northwest -extent "$3x$4" \
    $STRIP "PNG32:$2"
}

# icon16 SVG OUT W H: the program icon mapped without dithering onto the
# flat colours it is drawn in (at most 15) plus one fully transparent entry,
# like a classic 16-colour icon with its mask.
ICON_COLOURS="#000000 #0a5a14 #178c1e #3cdc28 #8ce628 #b4ff78 #ffffff #ff1e1e #a01010"
icon16() {
  palette=""
  for c in $ICON_COLOURS; do palette="$palette xc:$c"; done
  # shellcheck disable=SC2086 # one xc: argument per colour
  $IM $palette +append "$tmp/palette.png"
  rsvg-convert -w "$3" -h "$4" -o "$tmp/r.png" "$1"
  $IM "$tmp/r.png" -background none -gravity northwest -extent "$3x$4" \
    -channel A -threshold 50% +channel "$tmp/hard.png"
  $IM "$tmp/hard.png" -alpha extract "$tmp/mask.png"
  $IM "$tmp/hard.png" -background black -alpha remove -alpha off \
    +dither -remap "$tmp/palette.png" "$tmp/flat.png"
  $IM "$tmp/flat.png" "$tmp/mask.png" -alpha off -compose CopyOpacity -composite \
    -background black -alpha background $STRIP "PNG8:$2"
}

# both KIND SVG OUT W H: the 1x picture and its @2x twin, each drawn from the
# same source at its own resolution.
both() {
  kind=$1 svg=$2 out=$3 w=$4 h=$5
  "$kind" "$svg" "$out.png" "$w" "$h"
  "$kind" "$svg" "$out@2x.png" $((w * 2)) $((h * 2))
}

mkdir -p "$here/icons" "$here/sprites" "$here/trophies" "$here/credits" "$here/desktop"

# Window icon and button icons.
both icon16 "$src/wiggan.svg" "$here/icons/wiggan" 32 32
both icon16 "$src/wiggan16.svg" "$here/icons/wiggan16" 16 16
for c in cmdRestartLevel cmdHighScores cmdOption cmdAbout cmdExit; do
  both alpha "$src/$c.svg" "$here/icons/$c" 32 32
done

# The menu's icons at the sizes that have no drawing of their own (16 and 32 are the two window
# icons above): the same source drawn smoothly at each size, never a scaled-up bitmap. The
# scalable icon is src/wiggan.svg itself.
for s in 48 64 128 256; do
  alpha "$src/wiggan.svg" "$here/desktop/wiggan-$s.png" "$s" "$s"
done

# The head is drawn looking right; the other three are the same group turned.
head() {
  sed "s|<g id=\"head\">|<g id=\"head\" transform=\"$2\">|" "$src/imgHeadR.svg" >"$tmp/$1.svg"
  both opaque "$tmp/$1.svg" "$here/sprites/$1" 18 18
}
head imgHeadR "translate(0 0)"
head imgHeadL "matrix(-1 0 0 1 18 0)"
head imgHeadT "rotate(-90 9 9)"
head imgHeadB "rotate(90 9 9)"
both opaque "$src/imgBox.svg" "$here/sprites/imgBox" 18 18
both opaque "$src/imgMouse.svg" "$here/sprites/imgMouse" 36 36
for m in 1 2 3 4; do
  both opaque "$src/imgMineT$m.svg" "$here/sprites/imgMineT$m" 32 32
done

# One trophy, recoloured: dark, middle and light tone of each metal.
trophy() {
  sed -e "s/#7a5200/$2/g" -e "s/#e6b422/$3/g" -e "s/#fff0a0/$4/g" \
    "$src/trophy.svg" >"$tmp/$1.svg"
  both opaque "$tmp/$1.svg" "$here/trophies/$1" 76 125
}
trophy gold "#7a5200" "#e6b422" "#fff0a0"
trophy silver "#50565f" "#b4bac4" "#ffffff"
trophy bronze "#5a2a0c" "#c0703a" "#ffd0a0"

# The credits picture pulls the sprite sources in, so it renders in src/.
both opaque "$src/credits.svg" "$here/credits/credits" 260 411

echo "assets: all pictures rebuilt"
