// On a screen of device pixel ratio 2 the window is twice as large in device pixels and the
// board is drawn at device resolution from the artwork made for it.
#include "uiTestSupport.h"

#include "ui/Surfaces.h"
#include "ui/frmMain.h"

#include <QApplication>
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
    uitest::FixedClock clock;
    FoldingGenerator random{5};
    uitest::RecordingReporter reporter;
    const auto shown = uitest::showMainWindow(folder.path(), random, clock, reporter);
    ASSERT_TRUE(shown);
    frmMain& window = *shown;

    const QImage& image = window.PicPlay->image();
    EXPECT_EQ(image.size(), QSize(1224, 720));
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 2.0);

    window.game().Grid = Grid{};
    window.game().Grid(5, 5) = Cell::Head;
    window.game().Heading = Heading::Button;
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

} // namespace
} // namespace wiggan

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
