// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window that hides while Qt's frame thread is handling the compositor's answer to its last
// frame neither aborts nor crashes the program. Qt 6.4's Wayland client then destroyed the
// frame's callback twice, once on each thread. The soak hides the game's dialogs, and last the
// main window, at that very moment, again and again: a library preloaded in the test
// (tests/support/SlowFrameAnswers.cpp) holds each answer's handling open for 20 ms and says
// when it does. Runs under a Wayland compositor; it brings its own main().
#include "support/MainWindow.h"

#include "ui/frmMain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace wiggan {
namespace {

using InHand = int (*)();

// Paints the window anew, so that its frame goes to the compositor, and runs events (woken
// every millisecond) until Qt's frame thread holds an answer; false if none came.
bool paintAndAwaitTheAnswer(QWidget& window, InHand inHand) {
    window.repaint();
    QTimer wake;
    wake.start(1);
    const QDeadlineTimer deadline(5000);
    while (inHand() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return inHand() != 0;
}

class WindowHidingTest : public ::testing::Test {
protected:
    void SetUp() override {
        inHand = reinterpret_cast<InHand>(dlsym(RTLD_DEFAULT, "wigganFrameAnswerInHand"));
        ASSERT_NE(inHand, nullptr) << "SlowFrameAnswers is not preloaded";
        ASSERT_TRUE(folder.isValid());
        window = test::showMainWindow(folder.path(), game, reporter);
        ASSERT_TRUE(window);
    }

    QTemporaryDir folder;
    test::FixedClock clock;
    FoldingGenerator random{77};
    Game game{random, clock};
    test::RecordingReporter reporter;
    InHand inHand = nullptr;
    std::unique_ptr<frmMain> window;
};

TEST_F(WindowHidingTest, WindowsHideWhileTheirFrameIsAnswered) {
    int hiddenInTheMiddle = 0;
    test::ModalResponder responder;
    responder.on(QStringLiteral("frmAbout"), [&](QWidget* dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        hiddenInTheMiddle += paintAndAwaitTheAnswer(*dialog, inHand);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    for (int round = 0; round < 40; ++round)
        QTest::mouseClick(window->cmdAbout, Qt::LeftButton);
    EXPECT_EQ(responder.seen.size(), 40);
    hiddenInTheMiddle += paintAndAwaitTheAnswer(*window, inHand);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // Nearly every hiding came in the middle of an answer's handling.
    EXPECT_GE(hiddenInTheMiddle, 30);
}

} // namespace
} // namespace wiggan
