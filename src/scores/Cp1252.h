// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows-1252, the 8-bit code page of the names in the score file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wiggan::cp1252 {

// Stands for every character that the code page lacks and for every byte of bad UTF-8.
inline constexpr char Unmappable = '?';

// One byte per character into `out`, cut to `length` characters and filled up with spaces.
void encodeFixed(std::string_view utf8, char* out, std::size_t length);

// Turns each byte into its character as UTF-8; a zero byte becomes U+0000.
std::string decodeToUtf8(const char* bytes, std::size_t length);

} // namespace wiggan::cp1252
