// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Under a real window manager on an X server (run by xvfb_wm.sh): every window's frame is
// centred on the screen's free area within 2 pixels from the moment it is mapped, the main
// window cannot be resized, and only the about and level-completed dialogs offer a close box.
#include "support/widgets.h"

#include "engine/random.h"
#include "ui/ProgramLook.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace wiggan {
namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_atom_t atom(const char* name) {
    const auto cookie =
        xcb_intern_atom(connection(), 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection(), cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

std::vector<std::uint32_t> property32(xcb_window_t window, const char* name, xcb_atom_t type) {
    const auto cookie = xcb_get_property(connection(), 0, window, atom(name), type, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection(), cookie, nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// A text property of the window in UTF-8, empty when it is not set.
QString property8(xcb_window_t window, const char* name, xcb_atom_t type) {
    const auto cookie = xcb_get_property(connection(), 0, window, atom(name), type, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection(), cookie, nullptr);
    QString text;
    if (reply && reply->format == 8 && reply->type == type)
        text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
    std::free(reply);
    return text;
}

// Where the X server has the window's client area, in root coordinates.
QRect clientOnScreen(xcb_window_t window) {
    const auto geometry =
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr);
    const auto origin = xcb_translate_coordinates_reply(
        connection(), xcb_translate_coordinates(connection(), window, rootWindow(), 0, 0), nullptr);
    QRect rect;
    if (geometry && origin)
        rect = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    std::free(geometry);
    std::free(origin);
    return rect;
}

// The frame as the window manager announces it around the client area.
QRect frameOnScreen(xcb_window_t window) {
    const auto sides = property32(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (sides.size() != 4)
        return {};
    return clientOnScreen(window).marginsAdded(
        QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                 static_cast<int>(sides[3])));
}

QRect workArea() {
    const auto area = property32(rootWindow(), "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    if (area.size() < 4)
        return QGuiApplication::primaryScreen()->geometry();
    return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                 static_cast<int>(area[3]));
}

bool offersClose(xcb_window_t window) {
    const auto actions = property32(window, "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM);
    return std::find(actions.begin(), actions.end(), atom("_NET_WM_ACTION_CLOSE")) != actions.end();
}

bool resizable(xcb_window_t window) {
    const auto actions = property32(window, "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM);
    return std::find(actions.begin(), actions.end(), atom("_NET_WM_ACTION_RESIZE")) !=
           actions.end();
}

struct Seen {
    QRect firstClient;
    QRect lastClient;
    QRect frame;
    bool close = false;
    bool resize = false;
};

// Shows the window, reads where it was mapped, lets the window manager settle and reads again.
Seen showAndMeasure(QWidget& window) {
    Seen seen;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return seen;
    const auto id = static_cast<xcb_window_t>(window.winId());
    seen.firstClient = clientOnScreen(id);
    const bool settled = QTest::qWaitFor(
        [&] {
            return !frameOnScreen(id).isNull() &&
                   !property32(id, "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM).empty();
        },
        2000);
    if (!settled)
        return seen;
    QCoreApplication::processEvents();
    seen.lastClient = clientOnScreen(id);
    seen.frame = frameOnScreen(id);
    seen.close = offersClose(id);
    seen.resize = resizable(id);
    window.hide();
    return seen;
}

void expectCentred(const Seen& seen) {
    ASSERT_FALSE(seen.frame.isNull()) << "the window manager announced no frame";
    const QPointF centre = QRectF(workArea()).center();
    const QPointF frameCentre = QRectF(seen.frame).center();
    EXPECT_LE(std::abs(frameCentre.x() - centre.x()), 2.0)
        << frameCentre.x() << " vs " << centre.x();
    EXPECT_LE(std::abs(frameCentre.y() - centre.y()), 2.0)
        << frameCentre.y() << " vs " << centre.y();
    // Mapped in its place: it never moved afterwards.
    EXPECT_EQ(seen.firstClient, seen.lastClient);
}

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (connection() == nullptr)
            GTEST_SKIP() << "needs an X server";
        if (property32(rootWindow(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty())
            GTEST_SKIP() << "needs a window manager";
    }
    QTemporaryDir folder;
    test::RecordingReporter reporter;
};

// The main window's frame is centred from its first mapping; it keeps a close box and cannot
// be resized.
TEST_F(WindowManagerTest, MainWindowIsCentredAndNotResizable) {
    test::FixedClock clock;
    FoldingGenerator random{1};
    frmMain window(MainWindowSetup{folder.path().toStdString(), &random, &clock, &reporter});
    window.centreOnScreen();
    const Seen seen = showAndMeasure(window);
    expectCentred(seen);
    EXPECT_EQ(seen.lastClient.size(), QSize(621, 406));
    EXPECT_FALSE(seen.resize);
    EXPECT_TRUE(seen.close);
}

// Task bars and window switchers name the main window "Wiggan", as its title does: both its
// title and its icon name say so, rather than leaving the manager to fall back on the class.
TEST_F(WindowManagerTest, MainWindowIsNamedWigganInTaskBars) {
    test::FixedClock clock;
    FoldingGenerator random{1};
    frmMain window(MainWindowSetup{folder.path().toStdString(), &random, &clock, &reporter});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    EXPECT_EQ(property8(id, "_NET_WM_NAME", utf8), "Wiggan");
    EXPECT_EQ(property8(id, "_NET_WM_ICON_NAME", utf8), "Wiggan");
}

class WindowManagerDialogTest : public WindowManagerTest,
                                public ::testing::WithParamInterface<test::DialogKind> {};

// Each dialog's frame is centred on the free area from its first mapping, it cannot be
// resized, and it offers a close box exactly where it has one.
TEST_P(WindowManagerDialogTest, DialogIsCentredWithItsCloseBoxOrNone) {
    const std::unique_ptr<QWidget> dialog =
        GetParam().make(nullptr, folder.path().toStdString(), reporter);
    const Seen seen = showAndMeasure(*dialog);
    expectCentred(seen);
    EXPECT_EQ(seen.lastClient.size(), GetParam().size);
    EXPECT_FALSE(seen.resize);
    EXPECT_EQ(seen.close, GetParam().closeBox);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, WindowManagerDialogTest, ::testing::ValuesIn(test::everyDialog()),
                         test::dialogKindName);

} // namespace
} // namespace wiggan

int main(int argc, char** argv) {
    // A real X server: the test is started by xvfb_wm.sh, whatever platform the caller prefers.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    wiggan::applyProgramLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
