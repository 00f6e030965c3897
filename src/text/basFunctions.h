// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Small text helpers shared by the score store and the dialogs.
#pragma once

#include <string>
#include <string_view>

namespace wiggan {

// Joins a folder and a file name with exactly one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view fileName);

// The folder part of a path: everything before its last "/", "/" for a file at the root and "."
// for a bare name.
std::string folderOf(std::string_view path);

// Trims U+0020 at both ends, then halves every inner run of spaces in one left-to-right pass
// (a run of n spaces becomes ceil(n / 2)).
std::string TidyName(std::string_view text);

} // namespace wiggan
