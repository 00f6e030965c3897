// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine's own types: the board and its cell codes, the heading and the options' choices.
#pragma once

#include "values/Values.h"

#include <array>
#include <cstdint>
#include <string>

namespace wiggan {

// Cell codes of the board. Body cells hold their age (2 and above); the largest age is the tail.
namespace Cell {
inline constexpr std::int32_t Empty = 0;
inline constexpr std::int32_t Mouse = -1;
inline constexpr std::int32_t Head = 1;
inline constexpr std::int32_t Neck = 2;
inline constexpr std::int32_t MineT1 = 10000;
inline constexpr std::int32_t MineT2 = 10001;
inline constexpr std::int32_t MineT3 = 10002;
inline constexpr std::int32_t MineT4 = 10003;

constexpr bool isMine(std::int32_t code) {
    return code >= MineT1 && code <= MineT4;
}
} // namespace Cell

// The board, indexed by column then row; cell (x, y) is painted at pixel (18x, 18y).
class Grid {
public:
    static constexpr int Columns = 34;
    static constexpr int Rows = 20;
    static constexpr int Cells = Columns * Rows;

    // Column by column, top to bottom; anything kept per cell uses this order.
    static constexpr std::size_t index(int x, int y) {
        return static_cast<std::size_t>(x) * Rows + static_cast<std::size_t>(y);
    }

    std::int32_t& operator()(int x, int y) { return cells_[index(x, y)]; }
    std::int32_t operator()(int x, int y) const { return cells_[index(x, y)]; }

    void fill(std::int32_t code) { cells_.fill(code); }
    bool operator==(const Grid&) const = default;

private:
    std::array<std::int32_t, Cells> cells_{};
};

// The direction of the next step. "Button" is the game's own name for downwards.
enum class Heading : std::uint8_t { Right, Left, Top, Button };

// Mice that finish a level in multi-level mode, until the options say otherwise.
inline constexpr std::int16_t DefaultMouseTarget = 20;

// The options dialog's choices, made before every new game and restart. Simple mode moves at the
// speed position (0 "Very Slow" to 4 "Very Fast") and its level never ends.
struct Options {
    bool multiLevel = true;
    std::int16_t micePerLevel = DefaultMouseTarget;
    int speedIndex = 2;
    bool operator==(const Options&) const = default;
};

} // namespace wiggan
