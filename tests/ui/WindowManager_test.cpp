// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Under a real window manager on an X server (run by xvfb_wm.sh with jwm, openbox or xfwm4):
// every window's frame is centred on the screen's free area within 2 pixels from the moment it
// is mapped, the main window cannot be resized, and only the about and level-completed dialogs
// offer a close box. Each window names its buttons to the window manager: a title with a close
// box (and the icon, on the main window) or with none, never resize, maximise or minimise; the
// dialogs are dialogs. A dialog without close box stays open when the manager asks it to close.
// On two monitors (xephyr_monitors.sh) the main window's frame is centred on the primary one
// and each dialog's on the monitor that holds the middle of its owner.
#include "support/BoundedClosing.h"
#include "support/MainWindow.h"

#include "engine/Random.h"
#include "platform/x11/X11.h"
#include "ui/ProgramLook.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace wiggan {
namespace {

using x11::connection;

xcb_window_t rootWindow() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_atom_t atom(const char* name) {
    return x11::atom(connection(), name);
}

std::vector<std::uint32_t> property32(xcb_window_t window, const char* name, xcb_atom_t type) {
    return x11::property32(connection(), window, atom(name), type);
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

std::string atomName(xcb_atom_t value) {
    auto* reply =
        xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), value), nullptr);
    std::string name;
    if (reply)
        name.assign(xcb_get_atom_name_name(reply),
                    static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
    std::free(reply);
    return name;
}

std::vector<std::string> atomNames(xcb_window_t window, const char* property) {
    std::vector<std::string> names;
    for (const auto value : property32(window, property, XCB_ATOM_ATOM))
        names.push_back(atomName(value));
    return names;
}

// The name the window manager gives itself on its check window.
std::string managerName() {
    const auto check = property32(rootWindow(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (check.empty())
        return {};
    const auto cookie = xcb_get_property(connection(), 0, check[0], atom("_NET_WM_NAME"),
                                         atom("UTF8_STRING"), 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection(), cookie, nullptr);
    std::string name;
    if (reply && reply->format == 8)
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return name;
}

// How far a window manager's allowed actions follow the hints. jwm follows them. xfwm4 always
// lists close, though it draws its close button from the hints; openbox keeps minimise and
// close on every window whatever the hints say. All three list shade for a window with a title.
struct ManagerRules {
    bool listsCloseAsHinted = false;
    bool listsMinimiseAsHinted = false;
};

ManagerRules rulesOf(const std::string& manager) {
    if (manager == "JWM")
        return {true, true};
    if (manager == "Xfwm4")
        return {false, true};
    return {};
}

// The Motif hints a window is to carry: both fields given; moving, and closing where it has a
// close box; a border and a title, and the window-menu icon on the main window only.
std::vector<std::uint32_t> expectedMotifHints(bool closeBox, bool icon) {
    constexpr std::uint32_t Move = 4, Close = 32, Border = 2, Title = 8, Menu = 16;
    return {3, closeBox ? Move | Close : Move, icon ? Border | Title | Menu : Border | Title, 0, 0};
}

struct Seen {
    QRect firstClient;
    QRect lastClient;
    QRect frame;
    bool close = false;
    bool resize = false;
    std::vector<std::uint32_t> motifHints;
    std::vector<std::string> types;
    std::set<std::string> actions;
};

// Keeps the frame, as the X server shows it, where WIGGAN_WM_SHOTS names a folder; on several
// monitors the whole desktop, named after the monitor that holds the frame.
void photograph(const QWidget& window, const QRect& frame) {
    const QString folder = qEnvironmentVariable("WIGGAN_WM_SHOTS");
    if (folder.isEmpty() || frame.isNull())
        return;
    // Lets the manager finish drawing its frame.
    QTest::qWait(100);
    QString name = QString::fromLatin1(window.metaObject()->className());
    name = folder + QLatin1Char('/') + QString::fromStdString(managerName()).toLower() +
           QLatin1Char('-') + name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    if (QGuiApplication::screens().size() > 1) {
        const QScreen* holder = QGuiApplication::screenAt(frame.center());
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        QImage shot(desktop.size(), QImage::Format_RGB32);
        shot.fill(Qt::black);
        QPainter painter(&shot);
        for (QScreen* screen : QGuiApplication::screens())
            painter.drawPixmap(screen->geometry().topLeft() - desktop.topLeft(),
                               screen->grabWindow(0));
        painter.end();
        shot.save(name + QStringLiteral("-on-") + (holder ? holder->name() : QString()) +
                  QStringLiteral(".png"));
        return;
    }
    const QRect area = frame.marginsAdded(QMargins(4, 4, 4, 4));
    QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(name + QStringLiteral(".png"));
}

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
    seen.motifHints = property32(id, "_MOTIF_WM_HINTS", atom("_MOTIF_WM_HINTS"));
    seen.types = atomNames(id, "_NET_WM_WINDOW_TYPE");
    const auto actions = atomNames(id, "_NET_WM_ALLOWED_ACTIONS");
    seen.actions = std::set<std::string>(actions.begin(), actions.end());
    photograph(window, seen.frame);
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

// The hints the window carries, and the actions the manager allows from them.
void expectFrameHints(const Seen& seen, bool closeBox, bool icon, const char* type) {
    EXPECT_EQ(seen.motifHints, expectedMotifHints(closeBox, icon));
    ASSERT_FALSE(seen.types.empty());
    EXPECT_EQ(seen.types.front(), type);
    for (const char* never :
         {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_EQ(seen.actions.count(never), 0u) << never;
    const ManagerRules rules = rulesOf(managerName());
    if (rules.listsMinimiseAsHinted) {
        EXPECT_EQ(seen.actions.count("_NET_WM_ACTION_MINIMIZE"), 0u);
    }
    if (rules.listsCloseAsHinted) {
        EXPECT_EQ(seen.actions.count("_NET_WM_ACTION_CLOSE"), closeBox ? 1u : 0u);
    }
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

// The manager that answers is the one xvfb_wm.sh started, so that its rules above apply.
TEST_F(WindowManagerTest, ManagerIsTheOneStarted) {
    const QString started = qEnvironmentVariable("WIGGAN_WM");
    if (started.isEmpty())
        GTEST_SKIP() << "not started by xvfb_wm.sh";
    EXPECT_EQ(QString::fromStdString(managerName()).toLower(), started);
}

// The main window's frame is centred from its first mapping; it keeps a close box and cannot
// be resized.
TEST_F(WindowManagerTest, MainWindowIsCentredAndNotResizable) {
    test::FixedClock clock;
    FoldingGenerator random{1};
    Game game(random, clock);
    frmMain window(MainWindowSetup{folder.path().toStdString(), &game, &reporter, {}});
    window.centreOnScreen();
    const Seen seen = showAndMeasure(window);
    expectCentred(seen);
    EXPECT_EQ(seen.lastClient.size(), QSize(621, 406));
    EXPECT_FALSE(seen.resize);
    EXPECT_TRUE(seen.close);
}

// The main window asks for its icon and a close box, nothing else, and is a normal window.
TEST_F(WindowManagerTest, MainWindowNamesItsCloseBoxAndIconOnly) {
    test::FixedClock clock;
    FoldingGenerator random{1};
    Game game(random, clock);
    frmMain window(MainWindowSetup{folder.path().toStdString(), &game, &reporter, {}});
    window.centreOnScreen();
    expectFrameHints(showAndMeasure(window), true, true, "_NET_WM_WINDOW_TYPE_NORMAL");
}

// Task bars and window switchers name the main window "Wiggan", as its title does: both its
// title and its icon name say so, rather than leaving the manager to fall back on the class.
TEST_F(WindowManagerTest, MainWindowIsNamedWigganInTaskBars) {
    test::FixedClock clock;
    FoldingGenerator random{1};
    Game game(random, clock);
    frmMain window(MainWindowSetup{folder.path().toStdString(), &game, &reporter, {}});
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
    if (rulesOf(managerName()).listsCloseAsHinted) {
        EXPECT_EQ(seen.close, GetParam().closeBox);
    }
}

// Each dialog is a dialog and asks for a close box exactly where it has one, without an icon.
TEST_P(WindowManagerDialogTest, DialogNamesItsCloseBoxOrNone) {
    const std::unique_ptr<QWidget> dialog =
        GetParam().make(nullptr, folder.path().toStdString(), reporter);
    expectFrameHints(showAndMeasure(*dialog), GetParam().closeBox, false,
                     "_NET_WM_WINDOW_TYPE_DIALOG");
}

// Counts the close events a widget is sent.
class CloseCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close)
            ++count;
        return false;
    }
};

// Asked to close by the window manager (its close button, Alt+F4), a dialog with a close box
// closes; one without stays open, so that what it holds is not lost.
TEST_P(WindowManagerDialogTest, CloseRequestEndsOnlyADialogWithACloseBox) {
    const std::unique_ptr<QWidget> dialog =
        GetParam().make(nullptr, folder.path().toStdString(), reporter);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    CloseCounter closes;
    dialog->installEventFilter(&closes);

    // What a window manager sends (ICCCM 4.2.8.1).
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(dialog->winId());
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection(), 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection());

    ASSERT_TRUE(QTest::qWaitFor([&] { return closes.count > 0; }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->isVisible(), !GetParam().closeBox);
    dialog->removeEventFilter(&closes);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, WindowManagerDialogTest, ::testing::ValuesIn(test::everyDialog()),
                         test::dialogKindName);

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

// The frame lies in the middle of the monitor's free area, as it was mapped.
void expectCentredOn(const Seen& seen, const QScreen* screen) {
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(seen.frame.isNull()) << "the window manager announced no frame";
    const QPointF centre = QRectF(screen->availableGeometry()).center();
    const QPointF frameCentre = QRectF(seen.frame).center();
    EXPECT_LE(std::abs(frameCentre.x() - centre.x()), 2.0)
        << frameCentre.x() << " vs " << centre.x();
    EXPECT_LE(std::abs(frameCentre.y() - centre.y()), 2.0)
        << frameCentre.y() << " vs " << centre.y();
    EXPECT_TRUE(screen->geometry().contains(seen.frame)) << "the frame reaches off its monitor";
    EXPECT_EQ(seen.firstClient, seen.lastClient);
}

// Two monitors as xephyr_monitors.sh lays them out: "Left" at the origin, "Right" primary.
class TwoMonitorsTest : public WindowManagerTest {
protected:
    void SetUp() override {
        WindowManagerTest::SetUp();
        if (IsSkipped())
            return;
        if (QGuiApplication::screens().size() != 2 ||
            screenNamed(QStringLiteral("Left")) == nullptr)
            GTEST_SKIP() << "needs the two monitors of xephyr_monitors.sh";
        ASSERT_EQ(QGuiApplication::primaryScreen(), screenNamed(QStringLiteral("Right")));
    }
};

// The main window's frame is centred on the primary monitor, not on the one at the origin.
TEST_F(TwoMonitorsTest, MainWindowIsCentredOnThePrimaryMonitor) {
    test::FixedClock clock;
    FoldingGenerator random{1};
    Game game(random, clock);
    frmMain window(MainWindowSetup{folder.path().toStdString(), &game, &reporter, {}});
    window.centreOnScreen();
    expectCentredOn(showAndMeasure(window), QGuiApplication::primaryScreen());
}

class TwoMonitorsDialogTest
    : public TwoMonitorsTest,
      public ::testing::WithParamInterface<std::tuple<test::DialogKind, const char*>> {};

// Each dialog's frame is centred on the monitor that holds the middle of the main window that
// owns it, wherever the player has moved that window.
TEST_P(TwoMonitorsDialogTest, DialogIsCentredOnTheMonitorOfItsOwner) {
    const auto& [kind, monitor] = GetParam();
    const QScreen* screen = screenNamed(QString::fromLatin1(monitor));
    ASSERT_NE(screen, nullptr);
    test::FixedClock clock;
    FoldingGenerator random{1};
    Game game(random, clock);
    frmMain window(MainWindowSetup{folder.path().toStdString(), &game, &reporter, {}});
    window.centreOnScreen();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Moved as a player would drag it, to that monitor and off its middle, so that a dialog
    // centred on the monitor still lies over the game but not over the game's middle; done once
    // Qt knows the place where the X server shows it.
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center() + QPoint(150, 100));
    window.move(frame.topLeft());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QRect client = clientOnScreen(id);
            return QGuiApplication::screenAt(client.center()) == screen &&
                   window.geometry() == client;
        },
        2000))
        << "the main window stayed at " << clientOnScreen(id).x() << "," << clientOnScreen(id).y();
    QCoreApplication::processEvents();

    const std::unique_ptr<QWidget> dialog =
        kind.make(&window, folder.path().toStdString(), reporter);
    expectCentredOn(showAndMeasure(*dialog), screen);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, TwoMonitorsDialogTest,
    ::testing::Combine(::testing::ValuesIn(test::everyDialog()),
                       ::testing::Values("Left", "Right")),
    [](const ::testing::TestParamInfo<TwoMonitorsDialogTest::ParamType>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
    });

} // namespace
} // namespace wiggan

int main(int argc, char** argv) {
    // A real X server: the test is started by xvfb_wm.sh, whatever platform the caller prefers.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    wiggan::applyProgramLook();
    ::testing::InitGoogleTest(&argc, argv);
    const int verdict = RUN_ALL_TESTS();
    wiggan::test::boundClosing(verdict);
    return verdict;
}
