// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/basCreateLevel.h"

#include <initializer_list>
#include <stdexcept>

namespace wiggan {

namespace {

void horizontal(Grid& grid, std::int32_t code, std::initializer_list<int> rows, int from, int to) {
    for (int y : rows)
        for (int x = from; x <= to; ++x)
            grid(x, y) = code;
}

void vertical(Grid& grid, std::int32_t code, std::initializer_list<int> columns, int from, int to) {
    for (int x : columns)
        for (int y = from; y <= to; ++y)
            grid(x, y) = code;
}

// The two mine bars either side of the middle, columns 7-13 and 20-26.
void bars(Grid& grid, std::int32_t code, std::initializer_list<int> rows) {
    horizontal(grid, code, rows, 7, 13);
    horizontal(grid, code, rows, 20, 26);
}

// A: a straight line on row 4, head at (8, 4), tail at (2, 4).
void layoutA(Grid& grid) {
    for (int age = 1; age <= 7; ++age)
        grid(9 - age, 4) = age;
}

// B: a hairpin; row 4 runs right to the head at (14, 4), row 3 back over it to age 14 at (14, 3).
void layoutB(Grid& grid) {
    for (int age = 1; age <= 7; ++age)
        grid(15 - age, 4) = age;
    for (int age = 8; age <= 14; ++age)
        grid(age, 3) = age;
}

// C: head at (10, 16), neck at (9, 16), then ages 9 to 18 along row 17 from column 9.
void layoutC(Grid& grid) {
    grid(10, 16) = 1;
    grid(9, 16) = 2;
    for (int k = 0; k <= 9; ++k)
        grid(9 + k, 17) = 9 + k;
}

} // namespace

void basCreateLevel::CreateLevels() {
    for (LevelRec& level : Levels)
        level.Grid.fill(Cell::Empty);

    auto set = [this](int index, const char* name, std::int16_t speed, Rgb color) -> Grid& {
        LevelRec& level = Levels[static_cast<std::size_t>(index)];
        level.BackColor = color;
        level.Speed = speed;
        level.Name = name;
        return level.Grid;
    };

    layoutA(set(0, "Black Land", 200, {0, 0, 0}));

    Grid& g1 = set(1, "Danger Land", 100, {10, 10, 125});
    layoutA(g1);
    bars(g1, Cell::MineT1, {9});

    Grid& g2 = set(2, "Blue World", 100, {0, 0, 100});
    layoutA(g2);
    bars(g2, Cell::MineT1, {9, 11});

    Grid& g3 = set(3, "Green World", 100, {0, 80, 0});
    layoutB(g3);
    bars(g3, Cell::MineT3, {9, 11});

    Grid& g4 = set(4, "Red World", 50, {70, 0, 0});
    layoutB(g4);
    bars(g4, Cell::MineT4, {9, 11});
    vertical(g4, Cell::MineT4, {3, 30}, 3, 16);

    Grid& g5 = set(5, "Death Land", 50, {0, 0, 0});
    layoutB(g5);
    bars(g5, Cell::MineT2, {7, 9, 11});
    for (int x : {2, 4, 6, 8, 10, 12, 14, 19, 21, 23, 25, 27, 29, 31})
        horizontal(g5, Cell::MineT2, {1, 17}, x, x);
    for (int y : {3, 5, 7, 9, 11, 13, 15})
        vertical(g5, Cell::MineT2, {2, 31}, y, y);

    Grid& g6 = set(6, "Fantastic", 50, {70, 70, 70});
    layoutB(g6);
    bars(g6, Cell::MineT1, {9, 10});
    horizontal(g6, Cell::MineT2, {2, 17}, 5, 28);
    vertical(g6, Cell::MineT3, {3, 30}, 4, 15);
    bars(g6, Cell::MineT4, {7, 12});

    // The second run of level 7 lands on two cells of the start layout: the mines win.
    Grid& g7 = set(7, "Zig Zag", 50, {70, 10, 70});
    layoutC(g7);
    vertical(g7, Cell::MineT3, {3, 13, 25}, 0, 15);
    vertical(g7, Cell::MineT3, {8, 20, 30}, 4, 19);
}

LevelRec basCreateLevel::GetLevel(std::int32_t index) const {
    if (index < 0 || index >= LevelCount)
        throw std::out_of_range("level index " + std::to_string(index) + " is outside 0 to 7");
    return Levels[static_cast<std::size_t>(index)];
}

} // namespace wiggan
