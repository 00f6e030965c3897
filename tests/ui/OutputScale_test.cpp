// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Until the first tick the board is not painted: the idle window that moves to an output of
// another scale, and back, still shows the bare board, in its image and on the compositor's
// screen; the first tick then paints the board. Runs under
// sway with two outputs, of scales 1 and 2 (scripts/wayland.sh --second-scale 2); it brings its
// own main().
#include "support/MainWindow.h"

#include "ui/Surfaces.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace wiggan {
namespace {

// Runs a command of sway's or grim, events going on meanwhile; its output, or null on failure.
QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return {};
    while (process.state() != QProcess::NotRunning)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput() + ' ';
}

bool sway(const QString& command) {
    return !run(QStringLiteral("swaymsg"), {command}).isNull();
}

// The node of sway's tree that holds this process's window titled "Wiggan".
QJsonObject windowNode(const QJsonObject& node) {
    if (node.value(QStringLiteral("pid")).toInteger() == QCoreApplication::applicationPid() &&
        node.value(QStringLiteral("name")).toString() == QStringLiteral("Wiggan"))
        return node;
    for (const QString& children : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")})
        for (const QJsonValue& child : node.value(children).toArray())
            if (QJsonObject found = windowNode(child.toObject()); !found.isEmpty())
                return found;
    return {};
}

// This process's window in sway's tree; empty until sway has mapped it.
QJsonObject swayWindow() {
    return windowNode(
        QJsonDocument::fromJson(
            run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")}))
            .object());
}

// The board as the compositor shows it, taken from its whole screen at the greatest scale of
// its outputs; null if it could not be taken.
QImage compositorBoard(frmMain& window, const QString& folder) {
    const QJsonObject node = swayWindow();
    if (node.isEmpty())
        return {};
    const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
    const QJsonObject inner = node.value(QStringLiteral("window_rect")).toObject();
    const QPoint board = window.PicPlay->mapTo(&window, QPoint(0, 0));
    const int x = rect.value(QStringLiteral("x")).toInt() +
                  inner.value(QStringLiteral("x")).toInt() + board.x();
    const int y = rect.value(QStringLiteral("y")).toInt() +
                  inner.value(QStringLiteral("y")).toInt() + board.y();
    const QString file = folder + QStringLiteral("/board.png");
    const QString region = QStringLiteral("%1,%2 %3x%4")
                               .arg(x)
                               .arg(y)
                               .arg(window.PicPlay->width())
                               .arg(window.PicPlay->height());
    if (run(QStringLiteral("grim"), {QStringLiteral("-g"), region, file}).isNull())
        return {};
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// Whether every pixel of the picture has the colour.
bool bare(const QImage& picture, const QColor& colour) {
    if (picture.isNull())
        return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != colour.rgb())
                return false;
    return true;
}

class OutputScaleTest : public test::MainWindowFixture {
protected:
    OutputScaleTest() : MainWindowFixture(77) {}

    void SetUp() override {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        // sway's commands find the window once sway has mapped it.
        ASSERT_TRUE(QTest::qWaitFor([] { return !swayWindow().isEmpty(); }, 10000));
        responder.on(QStringLiteral("frmOption"),
                     [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    }
};

TEST_F(OutputScaleTest, IdleBoardStaysBareUntilTheFirstTick) {
    const QColor colour = window->PicPlay->backColor();
    ASSERT_TRUE(bare(window->PicPlay->image(), colour));
    for (const auto& [output, ratio] :
         {std::pair{"HEADLESS-2", 2.0}, std::pair{"HEADLESS-1", 1.0}}) {
        SCOPED_TRACE(output);
        ASSERT_TRUE(sway(QStringLiteral("[pid=%1] move container to output %2; [pid=%1] move "
                                        "position 0 0")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QLatin1String(output))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->devicePixelRatioF() == ratio; }, 10000))
            << "the window never came to show at ratio " << ratio;
        // The move made the image anew at once; the window is painted, as Qt soon would.
        EXPECT_EQ(window->PicPlay->image().devicePixelRatio(), ratio);
        window->repaint();
        EXPECT_TRUE(bare(window->PicPlay->image(), colour)) << "the image holds a board";
        EXPECT_TRUE(bare(compositorBoard(*window, folder.path()), colour))
            << "the compositor shows a board";
    }
    // The first tick paints the board, at the ratio it is shown at.
    QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
    window->Timer1->stop();
    window->Timer1_Timer();
    EXPECT_FALSE(bare(window->PicPlay->image(), colour));
    bool shown = false;
    for (int attempt = 0; attempt < 40 && !shown; ++attempt)
        shown = !bare(compositorBoard(*window, folder.path()), colour);
    EXPECT_TRUE(shown) << "the compositor never showed the first tick's board";
}

} // namespace
} // namespace wiggan
