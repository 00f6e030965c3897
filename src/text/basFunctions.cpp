// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/basFunctions.h"

namespace wiggan {

namespace {
// Joins and splits "/"-separated paths and removes surplus spaces from text; each function scans
// bytes, returns a new string and keeps no state between calls.
constexpr char Separator = '/';
constexpr char Space = ' ';
} // namespace

std::string JoinPath(std::string_view folder, std::string_view fileName) {
    std::string path(folder);
    // A folder such as "/" already ends in the separator and gets no second one.
    if (path.empty() || path.back() != Separator)
        path += Separator;
    path += fileName;
    return path;
}

std::string folderOf(std::string_view path) {
    const auto slash = path.find_last_of(Separator);
    if (slash == std::string_view::npos)
        return ".";
    // A slash at index 0 is the root itself, and cutting before it would leave an empty folder:
    // "/a" gives "/", "x/a" gives "x".
    return slash == 0 ? std::string(1, Separator) : std::string(path.substr(0, slash));
}

std::string TidyName(std::string_view text) {
    const auto first = text.find_first_not_of(Space);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(Space);
    const std::string_view trimmed = text.substr(first, last - first + 1);

    std::string tidy;
    tidy.reserve(trimmed.size());
    for (std::size_t i = 0; i < trimmed.size();) {
        // A pair becomes one space and both are skipped, so the written space is not compared
        // again: five spaces go pair, pair, single and leave three.
        if (trimmed[i] == Space && i + 1 < trimmed.size() && trimmed[i + 1] == Space) {
            tidy += Space;
            i += 2;
        } else {
            tidy += trimmed[i];
            ++i;
        }
    }
    return tidy;
}

} // namespace wiggan
