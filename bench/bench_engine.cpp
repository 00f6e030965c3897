// One whole step plus mouse placement on the fullest board there is: one empty cell left.
#include "engine/Game.h"
#include "fullBoard.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StepAndPlaceOnFullBoard(benchmark::State& state) {
    bench::SteadyClock clock;
    wiggan::FoldingGenerator random;
    wiggan::Game game{random, clock};
    game.MultiLevel = false;
    const wiggan::Grid start = bench::fullBoard(false);
    for (auto _ : state) {
        state.PauseTiming();
        game.Grid = start;
        game.Heading = wiggan::Heading::Right;
        state.ResumeTiming();
        benchmark::DoNotOptimize(game.MoveStep());
        if (game.NeedMouse)
            benchmark::DoNotOptimize(game.PlaceMouse());
    }
}
BENCHMARK(BM_StepAndPlaceOnFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace
