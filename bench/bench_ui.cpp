// One whole tick on the fullest board: the step, the placement of a mouse on the one empty
// cell, and the full repaint of the play surface's persistent image.
#include "engine/Game.h"
#include "ui/BoardRenderer.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

class SteadyClock final : public wiggan::Clock {
public:
    double SecondsSinceMidnight() const override { return 43'200.5; }
};

// Every cell but one holds the wiggan or a mine; the head faces a mouse.
wiggan::Grid fullBoard() {
    wiggan::Grid grid;
    int age = 3;
    for (int x = wiggan::Grid::Columns - 1; x >= 0; --x)
        for (int k = 0; k < wiggan::Grid::Rows; ++k) {
            const int y = (x % 2 == 0) ? k : wiggan::Grid::Rows - 1 - k;
            grid(x, y) = (x % 5 == 4 && y % 3 == 0) ? wiggan::Cell::MineT1 + (x % 4) : age++;
        }
    grid(0, 0) = wiggan::Cell::Head;
    grid(1, 0) = wiggan::Cell::Mouse;
    grid(2, 2) = wiggan::Cell::Empty;
    return grid;
}

void BM_TickOnFullBoard(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench_ui";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const wiggan::BoardRenderer renderer(wiggan::SpriteSet::load(1.0));
    QImage surface(wiggan::BoardRenderer::SurfaceWidth, wiggan::BoardRenderer::SurfaceHeight,
                   QImage::Format_RGB32);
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
            game.PlaceMouse();
        renderer.DrawBoard(surface, QColor(70, 70, 70), game.Grid, game.Heading);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_TickOnFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace
