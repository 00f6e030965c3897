// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's share of a tick: the whole tick on the fullest board (step, placement of a mouse
// on the one empty cell, full repaint of the persistent image), a step with placement on the
// real clock, finding the cells a tick changed, and what one tick of play costs to bring to the
// screen, at device pixel ratios 1 and 2.
#include "FullBoard.h"
#include "engine/Game.h"
#include "engine/basCreateLevel.h"
#include "platform/Platform.h"
#include "scores/clsWigganScore.h"
#include "support/BoundedClosing.h"
#include "support/GameBuilder.h"
#include "support/RecordingReporter.h"
#include "ui/BoardRenderer.h"
#include "ui/Surfaces.h"
#include "ui/SystemClock.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The application on the offscreen platform, or on the display server the environment names,
// whose screens have the given device pixel ratio. It is made again only for another ratio or
// platform: every closing of a Wayland connection risks Qt 6.4's exit race, so a run on Wayland
// closes it once, at the end, under the bound of the test programs.
class App {
public:
    static void use(int ratio, const char* platform = "offscreen") {
        if (current_ && current_->ratio_ == ratio && current_->platform_ == platform)
            return;
        current_.reset();
        current_.reset(new App(ratio, platform));
    }
    static void close() { current_.reset(); }

private:
    App(int ratio, const char* platform) : ratio_(ratio), platform_(platform) {
        qputenv("QT_QPA_PLATFORM", platform);
        qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }

    static inline std::unique_ptr<App> current_;
    int ratio_;
    std::string platform_;
    int argc_ = 1;
    char name_[9] = "bench_ui";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// The play surface's persistent image in device pixels.
QImage deviceSurface(qreal ratio) {
    QImage surface(qRound(wiggan::BoardRenderer::SurfaceWidth * ratio),
                   qRound(wiggan::BoardRenderer::SurfaceHeight * ratio), QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    return surface;
}

void BM_TickOnFullBoard(benchmark::State& state) {
    App::use(static_cast<int>(state.range(0)));
    const qreal ratio = qApp->devicePixelRatio();
    const wiggan::BoardRenderer renderer(wiggan::SpriteSet::load(ratio));
    QImage surface = deviceSurface(ratio);
    bench::FullBoardGame board(true);
    wiggan::Game& game = board.game;
    for (auto _ : state) {
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(game.MoveStep());
        if (game.needMouse())
            game.PlaceMouse();
        renderer.DrawBoard(surface, QColor(70, 70, 70), game.grid(), game.heading());
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_TickOnFullBoard)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// What finding the changed cells costs a tick: the picture of all 680 cells and the comparison
// with the last board shown, on the fullest board.
void BM_ChangedCellsOfATick(benchmark::State& state) {
    bench::FullBoardGame board(true);
    wiggan::Game& game = board.game;
    board.reset();
    const wiggan::BoardPicture before =
        wiggan::BoardRenderer::pictureOf(game.grid(), game.heading());
    game.MoveStep();
    for (auto _ : state) {
        const wiggan::BoardPicture now =
            wiggan::BoardRenderer::pictureOf(game.grid(), game.heading());
        benchmark::DoNotOptimize(wiggan::BoardRenderer::changedCells(before, now));
    }
}
BENCHMARK(BM_ChangedCellsOfATick)->Unit(benchmark::kMicrosecond);

// The full repaint of the persistent image as the game meets it: 48 ms after the last tick, when
// other work has long since pushed the image out of the caches. Before each repaint a buffer
// larger than the last-level cache is written, untimed.
void BM_FullRepaintWithColdCache(benchmark::State& state) {
    App::use(static_cast<int>(state.range(0)));
    const qreal ratio = qApp->devicePixelRatio();
    const wiggan::BoardRenderer renderer(wiggan::SpriteSet::load(ratio));
    QImage surface = deviceSurface(ratio);
    wiggan::basCreateLevel levels;
    levels.CreateLevels();
    const wiggan::Grid board = levels.GetLevel(6).Grid;
    std::vector<unsigned char> other(std::size_t{64} << 20);
    unsigned char round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(other.data(), ++round, other.size());
        benchmark::ClobberMemory();
        state.ResumeTiming();
        renderer.DrawBoard(surface, QColor(70, 70, 70), board, wiggan::Heading::Right);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
// A fixed count: each untimed eviction costs milliseconds, which the automatic count would
// multiply into minutes.
BENCHMARK(BM_FullRepaintWithColdCache)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The placement reseeds from the clock before every draw, about 1,400 times on this board.
void BM_StepAndPlaceWithSystemClock(benchmark::State& state) {
    const wiggan::SystemClock clock;
    bench::FullBoardGame board(false, &clock);
    bench::stepAndPlace(state, board);
}
BENCHMARK(BM_StepAndPlaceWithSystemClock)->Unit(benchmark::kMicrosecond);

// One tick of play brought to the screen: the repaint of the persistent image, then what changed
// sent on: on the offscreen platform through the window's repaint into its backing store, on X
// straight to the window (straight:1) or, as the offscreen platform does, through Qt's repaint
// and its transfer (straight:0), and on Wayland to the board's sub-surface (straight:1) or
// through Qt (straight:0). The wiggan circles a square on the first level; the step itself
// is not timed. On X the server's own work is not counted here: bench/cpu_play.sh measures it.
void screenUpdateOfOneTick(benchmark::State& state, const char* platform, bool straight) {
    App::use(static_cast<int>(state.range(0)), platform);
    QTemporaryDir folder;
    wiggan::test::FixedClock clock{43'200.5};
    wiggan::FoldingGenerator random;
    wiggan::test::RecordingReporter reporter(0);
    wiggan::Game game(random, clock);
    wiggan::frmMain window(wiggan::MainWindowSetup{
        folder.path().toStdString(), &game, &reporter,
        straight ? wiggan::Platform::running().screenPath() : wiggan::qtRepaintPath()});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    // The sprites as the window loads them.
    const wiggan::BoardRenderer renderer(
        wiggan::SpriteSet::load(window.PicPlay->image().devicePixelRatio()));
    wiggan::test::GameBuilder(game).multiLevel(false).applyTo(game);
    const wiggan::Heading square[] = {wiggan::Heading::Button, wiggan::Heading::Left,
                                      wiggan::Heading::Top, wiggan::Heading::Right};
    long tick = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (tick % 10 == 5)
            game.steer(square[(tick / 10) % 4]);
        if (game.MoveStep().outcome != wiggan::StepOutcome::Moved) {
            game.LoadLevel();
            game.steer(wiggan::Heading::Right);
            tick = 0;
        }
        if (game.needMouse())
            game.PlaceMouse();
        ++tick;
        // What the server sent meanwhile (on Wayland, the buffers it let go) is handled, as the
        // event loop does between ticks.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window.PicPlay->DrawBoard(renderer, game.grid(), game.heading());
        QCoreApplication::sendPostedEvents();
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &frame);
    }
}
void BM_ScreenUpdateOfOneTick(benchmark::State& state) {
    screenUpdateOfOneTick(state, "offscreen", false);
}
// Run on its own under a virtual X screen (see CMakeLists.txt).
void BM_ScreenUpdateOfOneTickOnX11(benchmark::State& state) {
    screenUpdateOfOneTick(state, "xcb", state.range(1) != 0);
}
// Run on its own under a headless sway (see CMakeLists.txt).
void BM_ScreenUpdateOfOneTickOnWayland(benchmark::State& state) {
    screenUpdateOfOneTick(state, "wayland", state.range(1) != 0);
}
BENCHMARK(BM_ScreenUpdateOfOneTick)
    ->ArgName("ratio")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenUpdateOfOneTickOnX11)
    ->ArgNames({"ratio", "straight"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMicrosecond);
// The compositor's scale stays 1, so only ratio 1 is measured.
BENCHMARK(BM_ScreenUpdateOfOneTickOnWayland)
    ->ArgNames({"ratio", "straight"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wiggan::test::boundClosing(0);
    App::close();
    return 0;
}
