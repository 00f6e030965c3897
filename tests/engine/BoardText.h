// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Boards written as text, one character a cell, for readable fixtures:
// '.' empty, '*' mouse, '1'-'9' and 'a'-'i' ages 1 to 18, 'A'-'D' mines 10000 to 10003.
#pragma once

#include "engine/Types.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wiggan::test {

// Turns one fixture character into its cell code, the inverse of charOf for the characters listed
// above. Letters carry on from the digits: 'c' gives 10 + 2 = 12. Other characters throw, so a
// typo in a fixture can't pass as an empty cell.
inline std::int32_t codeOf(char c) {
    if (c == '.')
        return Cell::Empty;
    if (c == '*')
        return Cell::Mouse;
    if (c >= '1' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'i')
        return 10 + (c - 'a');
    if (c >= 'A' && c <= 'D')
        return Cell::MineT1 + (c - 'A');
    throw std::invalid_argument(std::string("no cell code for '") + c + "'");
}

// Codes without a character of their own, such as 19, become '?'. codeOf rejects that mark, so
// such text can't be read back.
inline char charOf(std::int32_t code) {
    if (code == Cell::Empty)
        return '.';
    if (code == Cell::Mouse)
        return '*';
    if (code >= 1 && code <= 9)
        return static_cast<char>('0' + code);
    if (code >= 10 && code <= 18)
        return static_cast<char>('a' + code - 10);
    if (Cell::isMine(code))
        return static_cast<char>('A' + code - Cell::MineT1);
    return '?';
}

// Twenty rows of 34 characters.
inline Grid gridFromRows(const std::vector<std::string_view>& rows) {
    // Checked before the loop because indexing a vector with [] does no bounds check.
    if (rows.size() != Grid::Rows)
        throw std::invalid_argument("a board has 20 rows");
    Grid grid;
    for (int y = 0; y < Grid::Rows; ++y) {
        if (rows[static_cast<std::size_t>(y)].size() != Grid::Columns)
            throw std::invalid_argument("a row has 34 cells");
        // Text is indexed row first, the grid column first: rows[4][9] fills grid(9, 4).
        for (int x = 0; x < Grid::Columns; ++x)
            grid(x, y) = codeOf(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    }
    return grid;
}

// Both ends are included, so 5 to 14 gives ten characters; fromX above toX gives an empty string.
inline std::string rowText(const Grid& grid, int y, int fromX, int toX) {
    std::string text;
    for (int x = fromX; x <= toX; ++x)
        text += charOf(grid(x, y));
    return text;
}

inline std::string boardText(const Grid& grid) {
    std::string text;
    for (int y = 0; y < Grid::Rows; ++y)
        text += rowText(grid, y, 0, Grid::Columns - 1) + '\n';
    return text;
}

// Mice and mines count as well as body cells.
inline int countNonEmpty(const Grid& grid) {
    int count = 0;
    for (int x = 0; x < Grid::Columns; ++x)
        for (int y = 0; y < Grid::Rows; ++y)
            count += grid(x, y) != Cell::Empty;
    return count;
}

} // namespace wiggan::test
