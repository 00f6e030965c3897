// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "You Fail!" and "you Win!" fill their 241-pixel box and sit in the middle of the board: the
// drawn letters span 225 to 241 pixels and their centre lies within 3 pixels of the board's, on
// the first and the last level, with the built-in fonts alone, at the device pixel ratio the
// test runs at (CTest runs it at 1, 1.5 and 2).
#include "support/GameBuilder.h"
#include "support/MainWindow.h"

#include "ui/BoardRenderer.h"
#include "ui/Fonts.h"
#include "ui/Surfaces.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace wiggan {
namespace {

struct Case {
    const char* name;
    int levelIndex;
    bool won;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// The columns, in pixels of the play surface, where two pictures of it differ.
struct Span {
    qreal left = 0;
    qreal right = 0; // one past the last
    bool found = false;
    qreal width() const { return right - left; }
    qreal centre() const { return (left + right) / 2; }
};

Span differingColumns(const QImage& before, const QImage& after) {
    Span span;
    int first = after.width();
    int last = -1;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    if (last < 0)
        return span;
    const qreal ratio = after.devicePixelRatio();
    span.left = first / ratio;
    span.right = (last + 1) / ratio;
    span.found = true;
    return span;
}

class EndMessagesTest : public test::MainWindowFixture, public ::testing::WithParamInterface<Case> {
protected:
    EndMessagesTest() : MainWindowFixture(7) {}

    // The level's start board as the window paints it.
    void showLevel(int index) {
        test::GameBuilder(game).levelIndex(index).applyTo(game);
        game.RestartLevel();
        const Rgb colour = game.level().BackColor;
        window->PicPlay->setBackColor(QColor(colour.red, colour.green, colour.blue));
        const BoardRenderer renderer(SpriteSet::load(window->PicPlay->image().devicePixelRatio()));
        window->PicPlay->DrawBoard(renderer, game.grid(), game.heading());
    }

    QImage board() {
        QCoreApplication::processEvents();
        return window->PicPlay->grab().toImage();
    }
};

TEST_P(EndMessagesTest, LettersFillTheBoxInTheMiddleOfTheBoard) {
    SCOPED_TRACE(
        QStringLiteral("device pixel ratio %1").arg(qApp->devicePixelRatio()).toStdString());
    showLevel(GetParam().levelIndex);
    QLabel* message = GetParam().won ? window->lblYouWin : window->lblFail;
    const QImage before = board();
    message->show();
    const QImage after = board();
    message->hide();

    const Span letters = differingColumns(before, after);
    ASSERT_TRUE(letters.found) << "nothing was drawn";
    EXPECT_GE(letters.width(), 225.0) << letters.left << " to " << letters.right;
    EXPECT_LE(letters.width(), 241.0) << letters.left << " to " << letters.right;
    EXPECT_LE(std::abs(letters.centre() - BoardRenderer::SurfaceWidth / 2.0), 3.0)
        << "centre " << letters.centre();
    // Inside the box, which stays where it was, white on the board.
    EXPECT_EQ(message->geometry(), QRect(188, 148, 241, 53));
    EXPECT_GE(letters.left, 188.0);
    EXPECT_LE(letters.right, 429.0);
    EXPECT_EQ(message->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_FALSE(message->autoFillBackground());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, EndMessagesTest,
    ::testing::Values(Case{"FailOnLevel1", 0, false}, Case{"WinOnLevel1", 0, true},
                      Case{"FailOnLevel8", 7, false}, Case{"WinOnLevel8", 7, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The widened face keeps its size and weight and its letters span the width asked for, narrower
// or wider than the face's own, to within a pixel or so of hinting; a caption without letters
// leaves the face as it is.
TEST(EndMessageFontTest, LettersSpanTheWidthAskedFor) {
    for (const QString& caption : {QStringLiteral("You Fail!"), QStringLiteral("you Win!")}) {
        for (const qreal width : {150.0, 233.0, 300.0}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(caption).arg(width).toStdString());
            const QFont font = endMessageFont(caption, width);
            EXPECT_NEAR(QFontMetricsF(font).tightBoundingRect(caption).width(), width, 2.0);
            EXPECT_EQ(QFontInfo(font).pixelSize(), 48);
            EXPECT_TRUE(QFontInfo(font).bold());
        }
    }
    EXPECT_EQ(endMessageFont(QString(), 233), endMessageFont());
    EXPECT_EQ(endMessageFont(QStringLiteral(" "), 233), endMessageFont());
}

} // namespace
} // namespace wiggan
