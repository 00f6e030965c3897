// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Under a real Wayland compositor (run by scripts/wayland.sh): the windows are native Wayland
// windows of their exact client sizes, fixed, with the frame buttons of their kind handed to
// the platform; the dialogs are modal and transient for the main window; the frame is the
// compositor's where it offers one and Qt's where it does not, which is where the program
// prefers the session's X server.
#include "support/MainWindow.h"

#include "engine/Random.h"
#include "platform/PlatformChoice.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace wiggan {
namespace {

// The compositor scripts/wayland.sh started: weston or sway.
std::string compositor() {
    const char* name = std::getenv("WIGGAN_WAYLAND");
    return name ? name : "";
}

bool compositorFrames() {
    return compositor() == "sway";
}

constexpr Qt::WindowFlags FrameButtons = Qt::WindowMinimizeButtonHint |
                                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                                         Qt::WindowSystemMenuHint;

class WaylandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        ASSERT_TRUE(compositor() == "weston" || compositor() == "sway")
            << "run by scripts/wayland.sh, which names its compositor";
        ASSERT_TRUE(folder.isValid());
        window = test::showMainWindow(folder.path(), game, reporter);
        ASSERT_TRUE(window);
    }

    QTemporaryDir folder;
    test::FixedClock clock;
    FoldingGenerator random{5};
    Game game{random, clock};
    test::RecordingReporter reporter;
    std::unique_ptr<frmMain> window;
};

// The compositor is asked whether it draws frames, and the answer is the compositor's: weston,
// like GNOME, draws none, so with an X server in the session the program would run there.
TEST_F(WaylandTest, CompositorIsAskedForItsFrames) {
    const std::optional<bool> frames = compositorDrawsFrames();
    ASSERT_TRUE(frames.has_value());
    EXPECT_EQ(*frames, compositorFrames());
    EXPECT_EQ(preferX11({false, true, true}, frames), !compositorFrames());
    EXPECT_FALSE(preferX11({false, true, false}, frames)) << "no X server: stays on Wayland";
    EXPECT_EQ(compositorDrawsFrames("no-such-wayland-display"), std::nullopt);
}

// The main window is a native window of 621 x 406 that cannot change size, with a title and a
// close box only; Qt draws a frame around it exactly where the compositor offers none.
TEST_F(WaylandTest, MainWindowHasItsFixedSizeAndCloseBoxOnly) {
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->size(), QSize(621, 406));
    EXPECT_EQ(handle->minimumSize(), QSize(621, 406));
    EXPECT_EQ(handle->maximumSize(), QSize(621, 406));
    EXPECT_EQ(handle->title(), QStringLiteral("Wiggan"));
    EXPECT_EQ(handle->flags() & FrameButtons, Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    EXPECT_TRUE(handle->flags() & Qt::WindowTitleHint);
    EXPECT_EQ(handle->frameMargins().isNull(), compositorFrames()) << handle->frameMargins().top();
}

class WaylandDialogTest : public WaylandTest,
                          public ::testing::WithParamInterface<test::DialogKind> {};

// Each dialog, opened over the main window, is modal and transient for it, at its exact size,
// fixed, with a close box exactly where it has one and never a minimise or maximise button.
TEST_P(WaylandDialogTest, DialogIsModalFixedAndHasItsButtons) {
    const std::unique_ptr<QWidget> dialog =
        GetParam().make(window.get(), folder.path().toStdString(), reporter);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QWindow* handle = dialog->windowHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->size(), GetParam().size);
    EXPECT_EQ(handle->minimumSize(), GetParam().size);
    EXPECT_EQ(handle->maximumSize(), GetParam().size);
    EXPECT_EQ(handle->title(), QString::fromUtf8(GetParam().title));
    EXPECT_EQ(handle->transientParent(), window->windowHandle());
    EXPECT_EQ(QGuiApplication::modalWindow(), handle);
    const Qt::WindowFlags buttons = GetParam().closeBox
                                        ? Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint
                                        : Qt::WindowFlags();
    EXPECT_EQ(handle->flags() & FrameButtons, buttons);
    EXPECT_EQ(handle->frameMargins().isNull(), compositorFrames()) << handle->frameMargins().top();
    dialog->hide();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, WaylandDialogTest, ::testing::ValuesIn(test::everyDialog()),
                         test::dialogKindName);

} // namespace
} // namespace wiggan
