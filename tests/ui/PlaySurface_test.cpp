// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The play surface sends only the cells that changed to the screen; what the window shows must
// still be, after every tick, exactly the board a full repaint of the same state gives. One
// program for every platform, which it reads when it starts, at the device pixel ratio that
// WIGGAN_TEST_RATIO names (1 unless set): on Qt's offscreen platform what shows is the window's
// backing store; on a real X server, where the cells go to the window straight, what the server
// has; on a Wayland compositor, the buffer the board's own sub-surface last committed, or the
// window's where that is withdrawn.
#include "platform/Platform.h"
#include "support/BoundedClosing.h"
#include "support/CountingPath.h"
#include "support/GameBuilder.h"
#include "support/MainWindow.h"
#include "support/WaylandProbe.h"

#include "ui/BoardRenderer.h"
#include "ui/Surfaces.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QBackingStore>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/x11/X11.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace wiggan {
namespace {

enum class Kind { Offscreen, X11, Wayland };

// The platform the program runs on.
Kind kind() {
    const QString name = QGuiApplication::platformName();
    if (name == QLatin1String("xcb"))
        return Kind::X11;
    return name.startsWith(QLatin1String("wayland")) ? Kind::Wayland : Kind::Offscreen;
}

// The device pixel ratio the test is run at.
qreal testRatio() {
    const int ratio = qEnvironmentVariableIntValue("WIGGAN_TEST_RATIO");
    return ratio > 0 ? ratio : 1;
}

// What is marked for repainting is painted now, as the next frame would; nothing is added.
void paintPending(frmMain& window) {
    QCoreApplication::sendPostedEvents();
    QEvent frame(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &frame);
}

// The board as the X server has it in the window. The reply comes after every request sent
// before it, Qt's and the straight ones alike.
QImage serverBoard(frmMain& window) {
    xcb_connection_t* connection = x11::connection();
    if (connection == nullptr || window.windowHandle() == nullptr)
        return {};
    const qreal ratio = window.devicePixelRatioF();
    const QPoint at = window.PicPlay->mapTo(&window, QPoint(0, 0)) * ratio;
    const QSize size(qRound(BoardRenderer::SurfaceWidth * ratio),
                     qRound(BoardRenderer::SurfaceHeight * ratio));
    const auto cookie = xcb_get_image(
        connection, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(window.winId()),
        static_cast<std::int16_t>(at.x()), static_cast<std::int16_t>(at.y()),
        static_cast<std::uint16_t>(size.width()), static_cast<std::uint16_t>(size.height()), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
    QImage shown;
    if (reply != nullptr && xcb_get_image_data_length(reply) == size.width() * size.height() * 4) {
        shown = QImage(size, QImage::Format_RGB32);
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
        // The server leaves the byte above the 24 bits of colour undefined.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                shown.setPixel(x, y, pixels[y * size.width() + x] | 0xff000000u);
    }
    std::free(reply);
    return shown;
}

// The board in the window's backing store: on the offscreen platform that is the screen
// itself, and a cell that was left out of an update still shows its old picture there. On
// Wayland it is the shared-memory buffer the window last committed to the compositor.
QImage backingStoreBoard(frmMain& window) {
    auto* shown = dynamic_cast<QImage*>(window.backingStore()->paintDevice());
    if (!shown)
        return {};
    const qreal ratio = shown->devicePixelRatio();
    const QPoint at = window.PicPlay->mapTo(&window, QPoint(0, 0)) * ratio;
    return shown
        ->copy(QRect(at, QSize(qRound(BoardRenderer::SurfaceWidth * ratio),
                               qRound(BoardRenderer::SurfaceHeight * ratio))))
        .convertToFormat(QImage::Format_RGB32);
}

// The board as the compositor has it. Where the board's sub-surface is shown, it hides the
// window's pixels beneath: what shows is the buffer last committed on it, read off the
// connection, which must lie exactly on the board. Cells that found every buffer held go when
// the compositor lets one go.
QImage compositorBoard(frmMain& window) {
    QDeadlineTimer deadline(10000);
    while (test::subsurfaceShown().allHeld && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const test::SubsurfaceShown layer = test::subsurfaceShown();
    if (layer.picture.isNull())
        return backingStoreBoard(window);
    if (layer.allHeld) {
        ADD_FAILURE() << "changed cells never reached the compositor";
        return {};
    }
    const QMargins frame = window.windowHandle()->frameMargins();
    const QPoint board =
        window.PicPlay->mapTo(&window, QPoint(0, 0)) + QPoint(frame.left(), frame.top());
    const QSize size = layer.picture.deviceIndependentSize().toSize();
    if (layer.position != board ||
        size != QSize(BoardRenderer::SurfaceWidth, BoardRenderer::SurfaceHeight)) {
        ADD_FAILURE() << "the sub-surface lies at " << layer.position.x() << ","
                      << layer.position.y() << " size " << size.width() << "x" << size.height()
                      << ", the board at " << board.x() << "," << board.y();
        return {};
    }
    return layer.picture;
}

// The board as the screen shows it, once what is marked for repainting is painted.
QImage shownBoard(frmMain& window) {
    paintPending(window);
    switch (kind()) {
    case Kind::X11:
        return serverBoard(window);
    case Kind::Wayland:
        return compositorBoard(window);
    case Kind::Offscreen:
        break;
    }
    return backingStoreBoard(window);
}

// The sprites as a window at the ratio loads them.
const BoardRenderer& rendererAt(qreal ratio) {
    static std::map<qreal, std::unique_ptr<BoardRenderer>> made;
    std::unique_ptr<BoardRenderer>& renderer = made[ratio];
    if (renderer == nullptr)
        renderer = std::make_unique<BoardRenderer>(SpriteSet::load(ratio));
    return *renderer;
}

// The whole board of the game's state, painted afresh the plain QPainter way, with the sprites
// at the surface's ratio or with those given.
QImage fullRepaint(frmMain& window, const Game& game, const BoardRenderer* renderer = nullptr) {
    const QImage& image = window.PicPlay->image();
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.setDevicePixelRatio(image.devicePixelRatio());
    (renderer ? *renderer : rendererAt(image.devicePixelRatio()))
        .drawBoardWithPainter(expected, window.PicPlay->backColor(), game.grid(), game.heading());
    return expected;
}

// The first pixel where the two pictures differ, as "x,y", or empty when they are the same.
std::string firstDifference(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size())
        return "sizes differ";
    const auto line = static_cast<std::size_t>(shown.width()) * sizeof(QRgb);
    for (int y = 0; y < shown.height(); ++y) {
        if (std::memcmp(shown.constScanLine(y), expected.constScanLine(y), line) == 0)
            continue;
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y);
    }
    return {};
}

struct Step {
    int dx, dy;
    Heading heading;
    int key;
};
constexpr Step Steps[] = {{1, 0, Heading::Right, Qt::Key_Right},
                          {-1, 0, Heading::Left, Qt::Key_Left},
                          {0, -1, Heading::Top, Qt::Key_Up},
                          {0, 1, Heading::Button, Qt::Key_Down}};

class PlaySurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        auto path = std::make_unique<test::CountingPath>(Platform::running().screenPath());
        screen = path.get();
        window = test::showMainWindow(folder.path(), played, reporter, std::move(path));
        ASSERT_TRUE(window);
        responder.on(QStringLiteral("frmOption"),
                     [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        responder.on(QStringLiteral("frmNextLevel"), [](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")),
                              Qt::LeftButton);
        });
    }

    Game& game() { return played; }

    QPoint find(std::int32_t code) {
        for (int x = 0; x < Grid::Columns; ++x)
            for (int y = 0; y < Grid::Rows; ++y)
                if (game().grid()(x, y) == code)
                    return {x, y};
        return {-1, -1};
    }

    bool safe(const Step& step) {
        const QPoint head = find(Cell::Head);
        const int x = head.x() + step.dx, y = head.y() + step.dy;
        if (head.x() < 0 || x < 0 || y < 0 || x >= Grid::Columns || y >= Grid::Rows)
            return false;
        const std::int32_t code = game().grid()(x, y);
        return code == Cell::Empty || code == Cell::Mouse;
    }

    // The open step that brings the head nearest the mouse, keeping the heading on a tie;
    // false when every way is closed.
    bool steerToMouse() {
        const Step* choice = nullptr;
        for (const Step& step : Steps)
            if (safe(step) &&
                (choice == nullptr || distanceToMouse(step) < distanceToMouse(*choice) ||
                 (distanceToMouse(step) == distanceToMouse(*choice) &&
                  step.heading == game().heading())))
                choice = &step;
        if (choice == nullptr)
            return false;
        if (choice->heading != game().heading())
            test::pressKey(window.get(), choice->key);
        return true;
    }

    // How far the head would be from the mouse after the step.
    int distanceToMouse(const Step& step) {
        const QPoint head = find(Cell::Head);
        const QPoint mouse = find(Cell::Mouse);
        return std::abs(head.x() + step.dx - mouse.x()) + std::abs(head.y() + step.dy - mouse.y());
    }

    // Turns at random now and then, else mostly towards the mouse, never into a wall, a mine or
    // the body; false when every way is closed.
    bool steer(std::mt19937& draw) {
        std::vector<const Step*> open;
        for (const Step& step : Steps)
            if (safe(step))
                open.push_back(&step);
        if (open.empty())
            return false;
        const Step* choice = open[draw() % open.size()];
        if (draw() % 3 != 0)
            for (const Step* step : open)
                if (distanceToMouse(*step) < distanceToMouse(*choice))
                    choice = step;
        if (choice->heading != game().heading())
            test::pressKey(window.get(), choice->key);
        return true;
    }

    QTemporaryDir folder;
    test::FixedClock clock;
    FoldingGenerator random{77};
    Game played{random, clock};
    test::RecordingReporter reporter;
    test::ModalResponder responder;
    std::unique_ptr<frmMain> window;
    // The surface's way to the screen, the platform's unless a test changes it.
    test::CountingPath* screen = nullptr;
};

// Hundreds of ticks with random steering over several levels, with eaten mice, restarted levels
// and completed levels between them: after every tick the screen shows the full repaint.
TEST_F(PlaySurfaceTest, ScreenShowsTheFullBoardAfterEveryTick) {
    ASSERT_DOUBLE_EQ(window->devicePixelRatioF(), testRatio());
    QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
    window->Timer1->stop(); // the test is the timer
    std::mt19937 draw(12345);
    int levels = 1;
    int eaten = 0;
    for (int tick = 0; tick < 700; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick) + ", level " +
                     std::to_string(game().levelIndex()));
        if (tick % 100 == 99 && game().levelIndex() < Game::LastLevel) {
            // The level ends at this tick: the next level's board and colour come up.
            test::GameBuilder(game()).miceEaten(game().mouseTarget()).applyTo(game());
            ++levels;
        } else if (!steer(draw)) {
            QTest::mouseClick(window->cmdRestartLevel, Qt::LeftButton);
        }
        const ScoreValue before = game().score();
        window->Timer1_Timer();
        window->Timer1->stop();
        eaten += game().score() > before;
        ASSERT_FALSE(window->lblFail->isVisible());
        const std::string difference =
            firstDifference(shownBoard(*window), fullRepaint(*window, game()));
        ASSERT_EQ(difference, "") << "the screen differs from the full repaint at " << difference;
    }
    EXPECT_GE(levels, 7);
    EXPECT_GE(eaten, 10);
    // Most ticks took the straight way; on X11 the first board of each level goes through Qt.
    if (kind() != Kind::Offscreen) {
        EXPECT_GE(screen->straightSends(), 500);
    }
}

// Arrow keys alone play the first level through: the wiggan eats the five mice chosen in the
// options, the level-completed dialog comes up once and the second level starts, and the screen
// shows the full repaint after every tick on the way.
TEST_F(PlaySurfaceTest, KeysPlayTheFirstLevelThrough) {
    responder.on(QStringLiteral("frmOption"), [](QWidget* dialog) {
        auto* mice = dialog->findChild<QComboBox*>(QStringLiteral("cboMouseNumber"));
        mice->setCurrentIndex(mice->findText(QStringLiteral("5")));
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    int completed = 0;
    responder.on(QStringLiteral("frmNextLevel"), [&completed](QWidget* dialog) {
        ++completed;
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
    window->Timer1->stop();
    ASSERT_EQ(game().mouseTarget(), 5);
    for (int tick = 0; tick < 1000 && completed == 0; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        ASSERT_TRUE(steerToMouse()) << "the wiggan is shut in";
        window->Timer1_Timer();
        window->Timer1->stop();
        ASSERT_FALSE(window->lblFail->isVisible());
        const std::string difference =
            firstDifference(shownBoard(*window), fullRepaint(*window, game()));
        ASSERT_EQ(difference, "") << "the screen differs from the full repaint at " << difference;
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(game().levelIndex(), 1);
    EXPECT_EQ(window->lblLevel->text(), QStringLiteral("Danger Land"));
    EXPECT_EQ(firstDifference(shownBoard(*window), fullRepaint(*window, game())), "");
}

// The messages lie on the board: where one is shown, the cells beneath it go through Qt, which
// paints the message over them again, and the board around it still shows every tick.
TEST_F(PlaySurfaceTest, MessageOnTheBoardKeepsItsPixels) {
    QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
    window->Timer1->stop();
    window->lblFail->show();
    const QRect message = window->lblFail->geometry();
    std::mt19937 draw(999);
    int beneath = 0;
    for (int tick = 0; tick < 200 && steer(draw); ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        window->Timer1_Timer();
        const QPoint head = find(Cell::Head);
        beneath += message.intersects(
            BoardRenderer::cellRect(head.x(), head.y()).toAlignedRect().adjusted(-18, -18, 18, 18));
        const QImage expected =
            window->PicPlay->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::string difference = firstDifference(shownBoard(*window), expected);
        ASSERT_EQ(difference, "") << "the screen differs from the board and message at "
                                  << difference;
    }
    EXPECT_GE(beneath, 5) << "the wiggan hardly came near the message";
}

// A new colour and a cleared surface change every cell's pixels, though no cell's picture
// changed: the whole surface goes to the screen.
TEST_F(PlaySurfaceTest, NewColourAndClearShowTheWholeSurface) {
    QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
    window->Timer1->stop();
    window->Timer1_Timer();
    window->PicPlay->setBackColor(QColor(0, 80, 0));
    window->Timer1_Timer();
    EXPECT_EQ(firstDifference(shownBoard(*window), fullRepaint(*window, game())), "");
    window->PicPlay->clear();
    EXPECT_EQ(firstDifference(shownBoard(*window), window->PicPlay->image()), "");
    window->Timer1_Timer();
    EXPECT_EQ(firstDifference(shownBoard(*window), fullRepaint(*window, game())), "");
}

// The tests of one platform, skipped on the others.
template <Kind Only> class PlaySurfaceOnly : public PlaySurfaceTest {
protected:
    void SetUp() override {
        if (kind() != Only)
            GTEST_SKIP() << "needs another platform";
        PlaySurfaceTest::SetUp();
    }
};
using PlaySurfaceOnX11Test = PlaySurfaceOnly<Kind::X11>;
using PlaySurfaceOnWaylandTest = PlaySurfaceOnly<Kind::Wayland>;

// Told not to send straight, the surface sends every change through Qt's repaint, as it does
// where the window cannot take pixels straight; the screen is the same.
TEST_F(PlaySurfaceOnX11Test, ThroughQtAloneTheScreenIsTheSame) {
    screen->use(qtRepaintPath());
    window->PicPlay->update();
    QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
    window->Timer1->stop();
    std::mt19937 draw(31);
    for (int tick = 0; tick < 60 && steer(draw); ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick));
        window->Timer1_Timer();
        ASSERT_EQ(firstDifference(shownBoard(*window), fullRepaint(*window, game())), "");
    }
    EXPECT_EQ(screen->straightSends(), 0);
    screen->use(Platform::running().screenPath());
    window->PicPlay->update();
    ASSERT_TRUE(steer(draw));
    window->Timer1_Timer();
    EXPECT_EQ(firstDifference(shownBoard(*window), fullRepaint(*window, game())), "");
    EXPECT_EQ(screen->straightSends(), 1);
}

// Notes when its window was exposed.
class ExposeWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        exposed |= event->type() == QEvent::Expose;
        return QObject::eventFilter(watched, event);
    }
    bool exposed = false;
};

// Cells sent straight to the window never reach Qt's own copy of it, which Qt puts back on the
// screen when the window is exposed: after a window that covered the board has gone, the board
// of the last tick shows, not an older one.
TEST_F(PlaySurfaceOnX11Test, BoardShowsAgainAfterAWindowCoveredIt) {
    // Becoming active repaints the whole window, which would hide what is tested here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
    window->Timer1->stop();
    paintPending(*window);
    std::mt19937 draw(4242);
    // Between ticks the event loop paints what Qt was asked to, as in the game.
    for (int tick = 0; tick < 40 && steer(draw); ++tick) {
        window->Timer1_Timer();
        paintPending(*window);
    }
    ASSERT_GE(screen->straightSends(), 30);

    QWidget cover;
    cover.setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                         Qt::WindowDoesNotAcceptFocus);
    cover.setAttribute(Qt::WA_ShowWithoutActivating);
    cover.setGeometry(window->geometry());
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    ExposeWatch watch;
    window->windowHandle()->installEventFilter(&watch);
    qWarning() << "hide";
    cover.hide();
    QDeadlineTimer deadline(10000);
    while (!watch.exposed && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_TRUE(watch.exposed);
    qWarning() << "exposed";
    EXPECT_EQ(firstDifference(shownBoard(*window), fullRepaint(*window, game())), "");
}

// The compositor's whole output as it shows it now, photographed by the compositor's own tool
// (weston-screenshooter under weston, grim under sway); null if it could not be taken. Events
// run while the tool works, so that what the window committed reaches the compositor first.
QImage compositorScreen(const QString& folder) {
    const bool sway = qEnvironmentVariableIsSet("SWAYSOCK");
    const QString file = folder + QStringLiteral("/screen.png");
    QFile::remove(file);
    QProcess tool;
    tool.setWorkingDirectory(folder);
    if (sway)
        tool.start(QStringLiteral("grim"), {file});
    else
        tool.start(QStringLiteral("weston-screenshooter"), {});
    if (!tool.waitForStarted())
        return {};
    QDeadlineTimer deadline(20000);
    while (tool.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (tool.state() != QProcess::NotRunning || tool.exitCode() != 0)
        return {};
    if (!sway) {
        // weston names the picture after the time it was taken.
        const QStringList shots =
            QDir(folder).entryList({QStringLiteral("wayland-screenshot-*.png")}, QDir::Files);
        if (shots.size() != 1)
            return {};
        QFile::rename(folder + QLatin1Char('/') + shots.first(), file);
    }
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// Whether `part` lies somewhere in `whole`, pixel for pixel. Each place is first tried on one
// pixel unlike the part's first, so that a screen of one colour is passed over quickly.
bool contains(const QImage& whole, const QImage& part) {
    QPoint key(0, 0);
    for (int y = 0; y < part.height() && key.isNull(); ++y)
        for (int x = 0; x < part.width() && key.isNull(); ++x)
            if (part.pixel(x, y) != part.pixel(0, 0))
                key = QPoint(x, y);
    const QRgb keyColour = part.pixel(key);
    const auto line = static_cast<std::size_t>(part.width()) * sizeof(QRgb);
    for (int y = 0; y + part.height() <= whole.height(); ++y)
        for (int x = 0; x + part.width() <= whole.width(); ++x) {
            if (whole.pixel(x + key.x(), y + key.y()) != keyColour)
                continue;
            int row = 0;
            while (row < part.height() &&
                   std::memcmp(whole.constScanLine(y + row) + x * sizeof(QRgb),
                               part.constScanLine(row), line) == 0)
                ++row;
            if (row == part.height())
                return true;
        }
    return false;
}

// Whether the compositor shows the picture somewhere on its output. It is asked again while it
// does not (bounded): it shows a commit at its next repaint, and fades in when it starts.
::testing::AssertionResult compositorShows(const QString& folder, const QImage& picture) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        const QImage screen = compositorScreen(folder);
        if (screen.isNull())
            return ::testing::AssertionFailure() << "the compositor took no picture";
        if (contains(screen, picture))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the compositor does not show the board";
}

// Whatever way the cells take to the compositor, its own picture of the screen shows the full
// repaint of the board: on the first level's black and on the colour of a later level.
TEST_F(PlaySurfaceOnWaylandTest, CompositorShowsTheFullBoard) {
    QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
    window->Timer1->stop();
    std::mt19937 draw(606);
    for (int tick = 0; tick < 60; ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick) + ", level " +
                     std::to_string(game().levelIndex()));
        if (tick == 30)
            // on to the next level and its colour
            test::GameBuilder(game()).miceEaten(game().mouseTarget()).applyTo(game());
        else if (!steer(draw))
            QTest::mouseClick(window->cmdRestartLevel, Qt::LeftButton);
        window->Timer1_Timer();
        window->Timer1->stop();
        paintPending(*window);
        if (tick % 15 != 14)
            continue;
        EXPECT_TRUE(compositorShows(folder.path(), fullRepaint(*window, game())));
    }
    EXPECT_EQ(game().levelIndex(), 1);
}

// Sets the scale of sway's one output, as a player does in the middle of a game. The window
// keeps its place in logical pixels, which at scale 2 lies partly off the output; it is moved
// to the corner, so that the compositor's picture holds the whole board.
bool setOutputScale(int scale) {
    const std::string command =
        "swaymsg -q 'output HEADLESS-1 scale " + std::to_string(scale) + "; move position 0 0'";
    return std::system(command.c_str()) == 0;
}

// The output's scale changes while the game runs, up and back down: the board is painted
// afresh at the new ratio, sprites and all, and the screen shows the full repaint after every
// tick, at the new ratio's own pixels.
TEST_F(PlaySurfaceOnWaylandTest, BoardFollowsAScaleChangedMidGame) {
    if (std::getenv("SWAYSOCK") == nullptr)
        GTEST_SKIP() << "needs sway, whose output scale can change while a window is open";
    QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
    window->Timer1->stop();
    std::mt19937 draw(2026);
    for (const int scale : {2, 1}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ASSERT_TRUE(setOutputScale(scale));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->devicePixelRatioF() == scale; }, 10000))
            << "the window never saw the new scale";
        // Sprites loaded afresh for the scale: old ones doubled would not match.
        const BoardRenderer fresh(SpriteSet::load(scale));
        for (int tick = 0; tick < 20 && steer(draw); ++tick) {
            SCOPED_TRACE("tick " + std::to_string(tick));
            window->Timer1_Timer();
            window->Timer1->stop();
            ASSERT_EQ(window->PicPlay->image().devicePixelRatio(), scale);
            // Qt 6.4 keeps the window's own buffers at the old scale: the board reaches the
            // compositor at the new ratio through its sub-surface alone.
            const test::SubsurfaceShown layer = test::subsurfaceShown();
            ASSERT_FALSE(layer.picture.isNull()) << "the board's sub-surface is not shown";
            ASSERT_EQ(layer.picture.devicePixelRatio(), scale);
            const std::string difference =
                firstDifference(shownBoard(*window), fullRepaint(*window, game(), &fresh));
            ASSERT_EQ(difference, "")
                << "the screen differs from the full repaint at " << difference;
        }
        // The compositor's own picture, taken at the output's scale, has the board's pixels.
        paintPending(*window);
        EXPECT_TRUE(compositorShows(folder.path(), fullRepaint(*window, game(), &fresh)));
    }
}

} // namespace
} // namespace wiggan

int main(int argc, char** argv) {
    // A Wayland compositor gives the ratio of its output's scale; elsewhere Qt scales.
    const qreal ratio = wiggan::testRatio();
    if (ratio != 1 && qgetenv("QT_QPA_PLATFORM") != "wayland")
        qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int verdict = RUN_ALL_TESTS();
    wiggan::test::boundClosing(verdict);
    return verdict;
}
