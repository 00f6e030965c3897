// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// On a screen of device pixel ratio 2 the window is twice as large in device pixels and the
// board is drawn at device resolution from the artwork made for it.
#include "support/GameBuilder.h"
#include "support/MainWindow.h"

#include "dialogs/frmAbout.h"
#include "dialogs/frmWigganScore.h"
#include "ui/Surfaces.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace wiggan {
namespace {

QRgb rgbAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// The whole window at ratio 2: the play surface's image is 1224 x 720 device pixels and the
// head is painted pixel for pixel from the large artwork.
TEST(HighDensityTest, BoardIsDrawnAtDeviceResolution) {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0);
    QTemporaryDir folder;
    test::FixedClock clock{36'000.5};
    FoldingGenerator random{5};
    Game game(random, clock);
    test::RecordingReporter reporter;
    const auto shown = test::showMainWindow(folder.path(), game, reporter);
    ASSERT_TRUE(shown);
    frmMain& window = *shown;

    const QImage& image = window.PicPlay->image();
    EXPECT_EQ(image.size(), QSize(1224, 720));
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 2.0);

    test::GameBuilder(game)
        .board(Grid{})
        .cell(5, 5, Cell::Head)
        .heading(Heading::Button)
        .applyTo(game);
    window.Timer1_Timer(); // the head moves to (5, 6) and the board is repainted
    const QImage large =
        QImage(QStringLiteral(":/sprites/imgHeadB@2x.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(large.size(), QSize(36, 36));
    for (int dx = 0; dx < 36; ++dx)
        for (int dy = 0; dy < 36; ++dy)
            ASSERT_EQ(rgbAt(image, 180 + dx, 216 + dy), rgbAt(large, dx, dy)) << dx << "," << dy;

    // What the screen gets is the same image, twice the window's logical size.
    const QPixmap shot = window.grab();
    EXPECT_EQ(shot.size(), QSize(1242, 812));
    EXPECT_EQ(rgbAt(shot.toImage(), 6 + 180 + 10, 8 + 216 + 10), rgbAt(large, 10, 10));

    // The button icons come in device resolution as well.
    const QPixmap icon = window.cmdExit->icon().pixmap(QSize(32, 32), 2.0);
    EXPECT_EQ(icon.size(), QSize(64, 64));
}

// The dialogs' pictures come from their large artwork too: the credits behind the about dialog
// and the trophies of the high-score table.
TEST(HighDensityTest, DialogPicturesAreDrawnAtDeviceResolution) {
    const QImage large =
        QImage(QStringLiteral(":/credits/credits@2x.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(large.size(), QSize(520, 822));
    frmAbout about(nullptr);
    const QImage shown = about.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(486, 742));
    for (const QPoint& p : {QPoint(0, 0), QPoint(101, 77), QPoint(240, 200), QPoint(485, 600)})
        EXPECT_EQ(rgbAt(shown, p.x(), p.y()), rgbAt(large, p.x(), p.y())) << p.x() << "," << p.y();

    QTemporaryDir folder;
    test::RecordingReporter reporter;
    frmWigganScore scores(nullptr, folder.path().toStdString(), reporter);
    const auto* trophy = scores.findChild<QLabel*>(QStringLiteral("imgTrophy(0)"));
    ASSERT_NE(trophy, nullptr);
    const QPixmap picture = trophy->pixmap();
    EXPECT_EQ(picture.size(), QSize(152, 250));
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), 2.0);
}

} // namespace
} // namespace wiggan

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
