// One whole step plus mouse placement on the fullest board there is: one empty cell left.
#include "engine/Game.h"

#include <benchmark/benchmark.h>

namespace {

class SteadyClock final : public wiggan::Clock {
public:
    double SecondsSinceMidnight() const override { return 43'200.5; }
};

// The wiggan fills every cell but one, in a snake order, heading into a mouse. After the step
// the tail is gone and the eaten mouse's cell must be refilled from the one free cell.
wiggan::Grid fullBoard() {
    wiggan::Grid grid;
    int age = 3;
    for (int x = wiggan::Grid::Columns - 1; x >= 0; --x)
        for (int k = 0; k < wiggan::Grid::Rows; ++k) {
            const int y = (x % 2 == 0) ? k : wiggan::Grid::Rows - 1 - k;
            grid(x, y) = age++;
        }
    grid(0, 0) = wiggan::Cell::Head;
    grid(1, 0) = wiggan::Cell::Mouse;
    grid(5, 5) = wiggan::Cell::Empty;
    return grid;
}

void BM_StepAndPlaceOnFullBoard(benchmark::State& state) {
    SteadyClock clock;
    wiggan::FoldingGenerator random;
    wiggan::Game game{random, clock};
    game.MultiLevel = false;
    const wiggan::Grid start = fullBoard();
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
