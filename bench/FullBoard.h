// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fullest board there is, shared by the benchmarks: every cell but (2, 2) holds the
// wiggan (or, with mines, now and then a mine), and the head at (0, 0) faces a mouse at (1, 0).
#pragma once

#include "engine/Game.h"
#include "engine/Random.h"
#include "engine/Types.h"
#include "support/Fakes.h"
#include "support/GameBuilder.h"

#include <benchmark/benchmark.h>

namespace bench {

inline wiggan::Grid fullBoard(bool withMines) {
    wiggan::Grid grid;
    int age = 3;
    for (int x = wiggan::Grid::Columns - 1; x >= 0; --x)
        for (int k = 0; k < wiggan::Grid::Rows; ++k) {
            // A snake order, so every age touches the next.
            const int y = (x % 2 == 0) ? k : wiggan::Grid::Rows - 1 - k;
            const bool mine = withMines && x % 5 == 4 && y % 3 == 0;
            grid(x, y) = mine ? wiggan::Cell::MineT1 + (x % 4) : age++;
        }
    grid(0, 0) = wiggan::Cell::Head;
    grid(1, 0) = wiggan::Cell::Mouse;
    grid(2, 2) = wiggan::Cell::Empty;
    return grid;
}

// A simple-mode game with a fixed clock (or the one handed in), set back to the full board
// before every step.
struct FullBoardGame {
    explicit FullBoardGame(bool withMines, const wiggan::Clock* realClock = nullptr)
        : game(random, realClock ? *realClock : clock), start(fullBoard(withMines)) {
        wiggan::test::GameBuilder(game).multiLevel(false).applyTo(game);
    }

    void reset() {
        wiggan::test::GameBuilder(game).board(start).heading(wiggan::Heading::Right).applyTo(game);
    }

    wiggan::test::FixedClock clock{43'200.5};
    wiggan::FoldingGenerator random;
    wiggan::Game game;
    wiggan::Grid start;
};

// Times one step and the placement of a mouse on the one empty cell, from the full board each
// round.
inline void stepAndPlace(benchmark::State& state, FullBoardGame& board) {
    for (auto _ : state) {
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(board.game.MoveStep());
        if (board.game.needMouse())
            benchmark::DoNotOptimize(board.game.PlaceMouse());
    }
}

} // namespace bench
