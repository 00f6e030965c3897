// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One whole tick on the fullest board: the step, the placement of a mouse on the one empty
// cell, and the full repaint of the play surface's persistent image.
#include "engine/Game.h"
#include "fullBoard.h"
#include "ui/BoardRenderer.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void BM_TickOnFullBoard(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench_ui";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    const wiggan::BoardRenderer renderer(wiggan::SpriteSet::load(1.0));
    QImage surface(wiggan::BoardRenderer::SurfaceWidth, wiggan::BoardRenderer::SurfaceHeight,
                   QImage::Format_RGB32);
    bench::FullBoardGame board(true);
    wiggan::Game& game = board.game;
    for (auto _ : state) {
        state.PauseTiming();
        board.reset();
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
