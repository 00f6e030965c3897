// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// With two screens side by side, the main window opens centred on the primary screen, whichever
// side it is on, and each dialog centred on the screen that holds the middle of its owner window,
// also when the owner reaches over onto the other screen. Runs on the offscreen platform with
// two screens of different sizes, the primary one on the right; it brings its own main().
#include "support/MainWindow.h"

#include "ui/frmMain.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

namespace wiggan {
namespace {

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// The frame's middle lies within a pixel of the middle of the screen's free area.
void expectCentredOn(const QWidget& window, const QScreen* screen) {
    ASSERT_NE(screen, nullptr);
    const QPointF frame = QRectF(window.frameGeometry()).center();
    const QPointF free = QRectF(screen->availableGeometry()).center();
    EXPECT_LE(std::abs(frame.x() - free.x()), 1.0) << frame.x() << " vs " << free.x();
    EXPECT_LE(std::abs(frame.y() - free.y()), 1.0) << frame.y() << " vs " << free.y();
    EXPECT_EQ(QGuiApplication::screenAt(window.frameGeometry().center()), screen);
}

// The main window is centred on the primary screen, though that is not the one at the origin.
TEST(TwoScreensTest, MainWindowOpensOnThePrimaryScreen) {
    ASSERT_EQ(QGuiApplication::primaryScreen(), screenNamed(QStringLiteral("Primary")));
    QTemporaryDir folder;
    test::FixedClock clock;
    FoldingGenerator random{1};
    Game game(random, clock);
    test::RecordingReporter reporter;
    frmMain window(MainWindowSetup{folder.path().toStdString(), &game, &reporter, {}});
    window.centreOnScreen();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    expectCentredOn(window, QGuiApplication::primaryScreen());
    EXPECT_EQ(window.screen(), QGuiApplication::primaryScreen());
}

// Where the player has moved the main window: the middle of its client area, and the screen
// that holds it.
struct OwnerPlace {
    const char* name;
    QPoint centre;
    const char* screen;
};
void PrintTo(const OwnerPlace& place, std::ostream* out) {
    *out << place.name;
}

class TwoScreensDialogTest
    : public ::testing::TestWithParam<std::tuple<test::DialogKind, OwnerPlace>> {};

// Each dialog is centred on the screen that holds the middle of the main window that owns it.
TEST_P(TwoScreensDialogTest, DialogOpensOnTheScreenOfItsOwner) {
    const auto& [kind, place] = GetParam();
    QTemporaryDir folder;
    test::FixedClock clock;
    FoldingGenerator random{1};
    Game game(random, clock);
    test::RecordingReporter reporter;
    const auto window = test::showMainWindow(folder.path(), game, reporter);
    ASSERT_TRUE(window);
    QRect moved = window->geometry();
    moved.moveCenter(place.centre);
    window->move(moved.topLeft() - (window->geometry().topLeft() - window->pos()));
    QCoreApplication::processEvents();
    ASSERT_EQ(window->geometry().center(), place.centre);

    const std::unique_ptr<QWidget> dialog =
        kind.make(window.get(), folder.path().toStdString(), reporter);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    expectCentredOn(*dialog, screenNamed(QString::fromLatin1(place.screen)));
}

// The left screen, "Side", spans x 0 to 1919, the primary 1920 to 3199.
const OwnerPlace OwnerPlaces[] = {
    {"OnTheLeft", {700, 500}, "Side"},
    {"OnThePrimary", {2560, 400}, "Primary"},
    {"AcrossWithItsMiddleLeft", {1800, 600}, "Side"},
    {"AcrossWithItsMiddleOnThePrimary", {2000, 600}, "Primary"},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, TwoScreensDialogTest,
                         ::testing::Combine(::testing::ValuesIn(test::everyDialog()),
                                            ::testing::ValuesIn(OwnerPlaces)),
                         [](const ::testing::TestParamInfo<TwoScreensDialogTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
} // namespace wiggan

int main(int argc, char** argv) {
    // The primary screen is the one the platform names first: "Primary", on the right.
    return wiggan::test::runOnOffscreenScreens(argc, argv, R"({"screens": [
        {"name": "Primary", "x": 1920, "y": 0, "width": 1280, "height": 1024},
        {"name": "Side", "x": 0, "y": 0, "width": 1920, "height": 1080}]})");
}
