// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// When the window comes to show at another device pixel ratio (moved to a monitor of another
// scale), the sprites, the tally strip and the play surface's image are rebuilt at the new ratio
// at once and the board shown again, pixel for pixel what a full repaint at that ratio gives.
// Runs on the offscreen platform with two screens, of ratio 1 and 2; it brings its own main().
#include "support/MainWindow.h"

#include "ui/BoardRenderer.h"
#include "ui/Surfaces.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace wiggan {
namespace {

QScreen* screenOfRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

// The game's board painted afresh, the plain QPainter way, with sprites loaded for the ratio.
QImage fullRepaint(frmMain& window, const Game& game, qreal ratio) {
    const BoardRenderer fresh(SpriteSet::load(ratio));
    QImage expected(qRound(BoardRenderer::SurfaceWidth * ratio),
                    qRound(BoardRenderer::SurfaceHeight * ratio), QImage::Format_RGB32);
    expected.setDevicePixelRatio(ratio);
    fresh.drawBoardWithPainter(expected, window.PicPlay->backColor(), game.grid(), game.heading());
    return expected;
}

bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    const auto line = static_cast<std::size_t>(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), line) != 0)
            return false;
    return true;
}

class ScaleChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(screenOfRatio(1), nullptr);
        ASSERT_NE(screenOfRatio(2), nullptr);
        ASSERT_TRUE(folder.isValid());
        window = test::showMainWindow(folder.path(), game, reporter);
        ASSERT_TRUE(window);
        responder.on(QStringLiteral("frmOption"),
                     [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        moveTo(1);
        QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
        window->Timer1->stop(); // the test is the timer
    }

    void moveTo(qreal ratio) {
        window->windowHandle()->setScreen(screenOfRatio(ratio));
        QCoreApplication::processEvents();
    }

    // A few steps with a mouse eaten on the way, so the tally strip shows an icon.
    void play(int ticks) {
        for (int tick = 0; tick < ticks; ++tick)
            window->Timer1_Timer();
    }

    QTemporaryDir folder;
    test::FixedClock clock;
    FoldingGenerator random{77};
    Game game{random, clock};
    test::RecordingReporter reporter;
    test::ModalResponder responder;
    std::unique_ptr<frmMain> window;
};

// Each move, up and back down, rebuilds everything at the window's new ratio before the next
// tick, and the ticks after it keep showing the full repaint.
TEST_F(ScaleChangeTest, MovedToAScreenOfAnotherRatioEverythingIsRebuilt) {
    play(3);
    window->picMouseEaten->setCount(2);
    for (const qreal ratio : {2.0, 1.0, 2.0}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        moveTo(ratio);
        ASSERT_DOUBLE_EQ(window->devicePixelRatioF(), ratio);
        const QImage& image = window->PicPlay->image();
        EXPECT_DOUBLE_EQ(image.devicePixelRatio(), ratio);
        EXPECT_EQ(image.size(), QSize(qRound(612 * ratio), qRound(360 * ratio)));
        const QImage strip = window->picMouseEaten->picture();
        EXPECT_DOUBLE_EQ(strip.devicePixelRatio(), ratio);
        EXPECT_EQ(strip.size(), QSize(qRound(180 * ratio), qRound(32 * ratio)));
        // No tick yet: the board was repainted at the new ratio by the move itself. (The offscreen
        // platform keeps its screen at the first ratio, so what it shows is not compared.)
        EXPECT_TRUE(samePixels(image, fullRepaint(*window, game, ratio)));
        play(4);
        EXPECT_TRUE(samePixels(image, fullRepaint(*window, game, ratio)));
    }
}

// The tally strip is painted from the sprites at the window's ratio: after a move to ratio 2 its
// icons are the large artwork, not the small one doubled, and back at ratio 1 the small one.
TEST_F(ScaleChangeTest, TallyIconsFollowTheRatio) {
    window->picMouseEaten->setCount(1);
    for (const qreal ratio : {2.0, 1.0}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        moveTo(ratio);
        QImage expected(qRound(180 * ratio), qRound(32 * ratio), QImage::Format_RGB32);
        expected.setDevicePixelRatio(ratio);
        expected.fill(Qt::black);
        const BoardRenderer fresh(SpriteSet::load(ratio));
        fresh.DrawEatenMouse(expected, 0);
        EXPECT_TRUE(samePixels(window->picMouseEaten->picture(), expected));
    }
}

// A board not yet drawn stays bare through moves, the image made anew at each ratio, until the
// first tick paints it.
TEST_F(ScaleChangeTest, BoardNotYetDrawnStaysBare) {
    for (const qreal ratio : {2.0, 1.0}) {
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        moveTo(ratio);
        const QImage& image = window->PicPlay->image();
        ASSERT_DOUBLE_EQ(image.devicePixelRatio(), ratio);
        QImage bare(image.size(), QImage::Format_RGB32);
        bare.setDevicePixelRatio(ratio);
        bare.fill(window->PicPlay->backColor());
        EXPECT_TRUE(samePixels(image, bare));
    }
    play(1);
    EXPECT_TRUE(samePixels(window->PicPlay->image(), fullRepaint(*window, game, 1)));
}

// The ratio signal fires once a move, and not at all for a move between screens of one ratio.
TEST_F(ScaleChangeTest, RatioChangeIsNoticedOnceAMove) {
    QSignalSpy changes(window->PicPlay, &PlaySurface::ratioChanged);
    moveTo(2);
    play(2);
    EXPECT_EQ(changes.count(), 1);
    moveTo(2);
    EXPECT_EQ(changes.count(), 1);
    moveTo(1);
    play(2);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_DOUBLE_EQ(changes.at(1).at(0).toDouble(), 1.0);
}

} // namespace
} // namespace wiggan

int main(int argc, char** argv) {
    // Two screens side by side, the second at twice the density.
    return wiggan::test::runOnOffscreenScreens(argc, argv, R"({"screens": [
        {"name": "Single", "x": 0, "y": 0, "width": 1280, "height": 800, "dpr": 1},
        {"name": "Double", "x": 1280, "y": 0, "width": 1280, "height": 800, "dpr": 2}]})");
}
