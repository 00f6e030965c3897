// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One whole step plus mouse placement on the fullest board there is: one empty cell left.
#include "FullBoard.h"
#include "engine/Game.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StepAndPlaceOnFullBoard(benchmark::State& state) {
    bench::FullBoardGame board(false);
    bench::stepAndPlace(state, board);
}
BENCHMARK(BM_StepAndPlaceOnFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace
