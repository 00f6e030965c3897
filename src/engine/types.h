// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The small value types shared by the engine, the score store and the window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// The board, indexed by column then row:
//
//        x = 0 ........................ 33
//   y = 0  +--------------------------+
//          |  cell (x, y) is painted  |
//          |  at pixel (18x, 18y)     |
//   y = 19 +--------------------------+
class Grid {
public:
    static constexpr int Columns = 34;
    static constexpr int Rows = 20;
    static constexpr int Cells = Columns * Rows;

    std::int32_t& operator()(int x, int y) { return cells_[index(x, y)]; }
    std::int32_t operator()(int x, int y) const { return cells_[index(x, y)]; }

    void fill(std::int32_t code) { cells_.fill(code); }
    bool operator==(const Grid&) const = default;

private:
    static constexpr std::size_t index(int x, int y) {
        return static_cast<std::size_t>(x) * Rows + static_cast<std::size_t>(y);
    }
    std::array<std::int32_t, Cells> cells_{};
};

// The direction of the next step. "Button" is the game's own name for downwards.
enum class Heading : std::uint8_t { Right, Left, Top, Button };

constexpr std::string_view headingText(Heading heading) {
    switch (heading) {
    case Heading::Right:
        return "Right";
    case Heading::Left:
        return "Left";
    case Heading::Top:
        return "Top";
    case Heading::Button:
        return "Button";
    }
    return {};
}

// Fixed point with four decimals: the stored integer is the value times 10,000, so one mouse
// (100 points) is 1,000,000. The score file stores the same integer.
struct ScoreValue {
    static constexpr std::int64_t Scale = 10'000;
    std::int64_t raw = 0;

    static constexpr ScoreValue fromRaw(std::int64_t raw) { return ScoreValue{raw}; }
    static constexpr ScoreValue fromWhole(std::int64_t whole) { return ScoreValue{whole * Scale}; }

    auto operator<=>(const ScoreValue&) const = default;

    // Plain decimal digits, no grouping; a fraction is shown only when there is one.
    std::string toText() const;
};

// The choices of the options dialog, made before every new game and every restart. In
// multi-level mode a level ends after micePerLevel mice; in simple mode the wiggan moves at the
// speed position (0 "Very Slow" to 4 "Very Fast") and a level never ends.
struct Options {
    bool multiLevel = true;
    std::int16_t micePerLevel = 20;
    int speedIndex = 2;
    bool operator==(const Options&) const = default;
};

// Colours hold red in the lowest byte, then green, then blue.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    constexpr std::uint32_t packed() const {
        return red | (std::uint32_t{green} << 8) | (std::uint32_t{blue} << 16);
    }
    bool operator==(const Rgb&) const = default;
};

} // namespace wiggan
