#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wiggan developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The newest release in NEWS and in the AppStream metainfo is the version the project builds,
# and both give it the same date.
# Usage: release_test.sh VERSION NEWS METAINFO
set -uo pipefail
version="$1"
news="$2"
metainfo="$3"
fail() { echo "FAIL: $*"; exit 1; }

# NEWS: the first heading "Wiggan VERSION (YYYY-MM-DD)".
heading="$(grep -m 1 -E '^Wiggan [0-9]' "$news")" || fail "$news names no release"
news_version="$(sed -E 's/^Wiggan ([^ ]+) .*/\1/' <<<"$heading")"
news_date="$(sed -nE 's/.*\(([0-9]{4}-[0-9]{2}-[0-9]{2})\)$/\1/p' <<<"$heading")"
[ "$news_version" = "$version" ] || fail "NEWS begins with $news_version, the project is $version"
[ -n "$news_date" ] || fail "NEWS gives $version no date: $heading"

# The metainfo: the first <release>, the newest by AppStream's rule.
release="$(grep -m 1 -oE '<release [^>]*>' "$metainfo")" || fail "$metainfo has no release"
meta_version="$(sed -nE 's/.*version="([^"]+)".*/\1/p' <<<"$release")"
meta_date="$(sed -nE 's/.*date="([^"]+)".*/\1/p' <<<"$release")"
[ "$meta_version" = "$version" ] || fail "the metainfo's release is $meta_version, the project is $version"
[ "$meta_date" = "$news_date" ] || fail "the metainfo dates $version $meta_date, NEWS $news_date"
echo "release $version of $news_date in NEWS and the metainfo"
