// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Small text helpers shared by the score store and the dialogs.
#pragma once

#include <string>
#include <string_view>

namespace wiggan {

// Joins a folder and a file name with exactly one "/" between them.
std::string JoinPath(std::string_view folder, std::string_view fileName);

// Everything before the last "/"; "/" for a file at the root, "." for a bare name.
std::string folderOf(std::string_view path);

// Trims spaces at both ends; one pass then halves inner runs (n spaces become ceil(n / 2)).
std::string TidyName(std::string_view text);

} // namespace wiggan
