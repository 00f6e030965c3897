// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/GameBuilder.h"
#include "support/MainWindow.h"

#include "dialogs/frmOption.h"
#include "ui/Surfaces.h"
#include "ui/frmMain.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace wiggan {
namespace {

using wiggan::test::pressKey;

// A main window on a temporary score folder with a fixed clock and generator.
class MainWindowTest : public test::MainWindowFixture {
protected:
    MainWindowTest() : MainWindowFixture(2024) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        responder.on(QStringLiteral("frmOption"),
                     [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
        responder.on(QStringLiteral("frmAbout"),
                     [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        responder.on(QStringLiteral("frmWigganScore"), [](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")),
                              Qt::LeftButton);
        });
        responder.on(QStringLiteral("frmNextLevel"), [](QWidget* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")),
                              Qt::LeftButton);
        });
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void tick() { window->Timer1_Timer(); }

    // The options dialog, next time it opens, is set to 5 mice per level and confirmed.
    void answerOptionsWithFiveMice() {
        responder.on(QStringLiteral("frmOption"), [](QWidget* dialog) {
            auto* options = static_cast<frmOption*>(dialog);
            options->cboMouseNumber->setFocus();
            QTest::keyClick(options->cboMouseNumber, Qt::Key_Home); // "5"
            QTest::keyClick(options, Qt::Key_Return);
        });
    }

    // New Game, confirmed unchanged: running on the first level.
    void startGame() { click(window->cmdStartGame); }
    void failGame() {
        startGame();
        pressKey(window.get(), Qt::Key_Left);
        tick();
    }
    void winGame() {
        startGame();
        test::GameBuilder(game)
            .levelIndex(Game::LastLevel)
            .miceEaten(game.mouseTarget())
            .applyTo(game);
        tick();
    }
};

// At start-up the first level waits: its name and colour show, nothing moves, no score yet.
TEST_F(MainWindowTest, StartUpWaitsOnTheFirstLevel) {
    EXPECT_EQ(window->windowTitle(), "Wiggan");
    EXPECT_EQ(window->size(), QSize(621, 406));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_EQ(window->Timer1->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(window->Timer1->interval(), 200);
    EXPECT_EQ(window->lblScore->text(), "");
    EXPECT_EQ(window->lblLevel->text(), "Black Land");
    EXPECT_FALSE(window->lblFail->isVisible());
    EXPECT_FALSE(window->lblYouWin->isVisible());
    EXPECT_EQ(window->PicPlay->image().pixel(300, 72) & 0xFFFFFF, 0u);
    EXPECT_EQ(game.grid(), test::levelTable().GetLevel(0).Grid);
    EXPECT_TRUE(responder.seen.isEmpty());
}

// Every control sits at its place with its name, and each picture button names its command.
TEST_F(MainWindowTest, ControlsAreLaidOutAndNamed) {
    const struct {
        const char* name;
        QRect geometry;
        const char* toolTip;
    } controls[] = {
        {"PicPlay", {3, 4, 612, 360}, nullptr},
        {"cmdStartGame", {4, 368, 37, 37}, "New Game"},
        {"cmdRestartLevel", {48, 368, 37, 37}, "Restart Level"},
        {"cmdHighScores", {92, 368, 37, 37}, "High Scores"},
        {"cmdOption", {136, 368, 37, 37}, "Options ..."},
        {"cmdAbout", {180, 368, 37, 37}, "About"},
        {"cmdExit", {224, 368, 37, 37}, "Exit"},
        {"Label1", {284, 368, 67, 13}, nullptr},
        {"lblScore", {356, 368, 69, 13}, nullptr},
        {"Label2", {284, 388, 67, 13}, nullptr},
        {"lblLevel", {356, 388, 69, 13}, nullptr},
        {"picMouseEaten", {432, 368, 184, 36}, nullptr},
        {"lblFail", {188, 148, 241, 53}, nullptr},
        {"lblYouWin", {188, 148, 241, 53}, nullptr},
    };
    for (const auto& control : controls) {
        SCOPED_TRACE(control.name);
        auto* widget = window->findChild<QWidget*>(QLatin1String(control.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), control.geometry);
        if (control.toolTip) {
            EXPECT_EQ(widget->toolTip(), control.toolTip);
            EXPECT_EQ(widget->accessibleName(), control.toolTip);
            EXPECT_EQ(static_cast<QPushButton*>(widget)->iconSize(), QSize(32, 32));
        }
    }
    EXPECT_EQ(window->lblFail->parentWidget(), window->PicPlay);
    EXPECT_EQ(window->picMouseEaten->contentsRect().size(), QSize(180, 32));
    EXPECT_EQ(window->Label1->text(), "User Score :");
    EXPECT_EQ(window->Label2->text(), "Game Level :");
    EXPECT_EQ(window->lblFail->text(), "You Fail!");
    EXPECT_EQ(window->lblYouWin->text(), "you Win!");
}

// The end-of-game messages use a bold 48-pixel (36-point) display face that fits their 241 x 53
// labels, and the small read-outs fit their 13-pixel height.
TEST_F(MainWindowTest, MessagesFitTheirLabels) {
    for (QLabel* message : {window->lblFail, window->lblYouWin}) {
        const QFont font = message->font();
        EXPECT_EQ(font.pixelSize(), 48);
        EXPECT_TRUE(font.bold());
        EXPECT_TRUE(QStringList({"Copperplate Gothic Bold", "League Spartan"})
                        .contains(QFontInfo(font).family()))
            << QFontInfo(font).family().toStdString();
        const QRect text = QFontMetrics(font).boundingRect(message->text());
        EXPECT_LE(text.width(), 241);
        EXPECT_LE(QFontMetrics(font).height(), 53);
    }
    for (QLabel* label : {window->Label1, window->Label2}) {
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
        EXPECT_LE(metrics.height(), label->height());
    }
}

// New Game opens the options at once; confirming them unchanged plays multi-level with 20
// mice at the first level's own speed, and the first mouse shows after the first step.
TEST_F(MainWindowTest, NewGameGoesThroughTheOptions) {
    bool timerOffDuringDialog = false;
    responder.on(QStringLiteral("frmOption"), [&](QWidget* dialog) {
        timerOffDuringDialog = !window->Timer1->isActive();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    startGame();
    EXPECT_EQ(responder.seen, QStringList{"frmOption"});
    EXPECT_TRUE(timerOffDuringDialog);
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_TRUE(game.multiLevel());
    EXPECT_EQ(game.mouseTarget(), 20);
    EXPECT_EQ(window->Timer1->interval(), 200);
    EXPECT_TRUE(game.needMouse());
    EXPECT_EQ(window->focusWidget(), window->PicPlay);

    tick();
    EXPECT_FALSE(game.needMouse());
    EXPECT_EQ(window->lblScore->text(), "0");
    EXPECT_EQ(game.grid()(9, 4), Cell::Head);
}

// An arrow key reaches the game while a button has the focus, and still reaches the button;
// other keys leave the heading alone.
TEST_F(MainWindowTest, ArrowKeysReachTheGameFromAFocusedButton) {
    struct KeyCounter : QObject {
        int presses = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            presses += event->type() == QEvent::KeyPress;
            return false;
        }
    } counter;
    window->cmdAbout->setFocus();
    ASSERT_EQ(window->focusWidget(), window->cmdAbout);
    window->cmdAbout->installEventFilter(&counter);

    const struct {
        Qt::Key key;
        Heading heading;
    } keys[] = {{Qt::Key_Up, Heading::Top},      {Qt::Key_A, Heading::Top},
                {Qt::Key_Down, Heading::Button}, {Qt::Key_Escape, Heading::Button},
                {Qt::Key_Left, Heading::Left},   {Qt::Key_Right, Heading::Right}};
    int sent = 0;
    for (const auto& k : keys) {
        window->cmdAbout->setFocus();
        QTest::keyPress(window->cmdAbout, k.key);
        QTest::keyRelease(window->cmdAbout, k.key);
        ++sent;
        EXPECT_EQ(game.heading(), k.heading) << k.key;
    }
    EXPECT_EQ(counter.presses, sent);
    window->cmdAbout->removeEventFilter(&counter);
}

// An arrow key against the start direction before the first tick fails the game at that tick.
TEST_F(MainWindowTest, ReversingBeforeTheFirstTickFails) {
    failGame();
    EXPECT_TRUE(window->lblFail->isVisible());
    EXPECT_FALSE(window->lblYouWin->isVisible());
    EXPECT_FALSE(window->Timer1->isActive());
    EXPECT_EQ(window->lblScore->text(), "0");
}

enum class State { Idle, Running, Failed, Won };

struct PauseCase {
    State state;
    const char* dialog;
};

class PauseTest : public MainWindowTest, public ::testing::WithParamInterface<PauseCase> {};

// About, High Scores and Options stop a running game while open and resume it after; in every
// other state the timer stays off; the focus goes back to the play surface.
TEST_P(PauseTest, DialogPausesOnlyARunningGame) {
    const auto [state, dialog] = GetParam();
    switch (state) {
    case State::Idle:
        break;
    case State::Running:
        startGame();
        break;
    case State::Failed:
        failGame();
        break;
    case State::Won:
        winGame();
        ASSERT_TRUE(window->lblYouWin->isVisible());
        break;
    }
    const bool wasRunning = window->Timer1->isActive();
    ASSERT_EQ(wasRunning, state == State::Running);
    const Grid board = game.grid();

    bool timerOffDuringDialog = false;
    const QString name = QLatin1String(dialog);
    auto answer = [&, name](QWidget* modal) {
        timerOffDuringDialog = !window->Timer1->isActive();
        if (name == "frmWigganScore")
            QTest::mouseClick(modal->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
        else if (name == "frmAbout")
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            QTest::keyClick(modal, Qt::Key_Return);
    };
    responder.on(name, answer);
    responder.seen.clear();
    window->cmdHighScores->setFocus();
    if (name == "frmWigganScore")
        click(window->cmdHighScores);
    else if (name == "frmAbout")
        click(window->cmdAbout);
    else
        click(window->cmdOption);

    EXPECT_EQ(responder.seen, QStringList{name});
    EXPECT_TRUE(timerOffDuringDialog);
    EXPECT_EQ(window->Timer1->isActive(), wasRunning);
    EXPECT_EQ(window->focusWidget(), window->PicPlay);
    EXPECT_EQ(game.grid(), board);
    EXPECT_EQ(window->lblFail->isVisible(), state == State::Failed);
    EXPECT_EQ(window->lblYouWin->isVisible(), state == State::Won);
}

std::string pauseCaseName(const ::testing::TestParamInfo<PauseCase>& info) {
    const char* const states[] = {"Idle", "Running", "Failed", "Won"};
    return std::string(states[static_cast<int>(info.param.state)]) + "_" + info.param.dialog;
}

INSTANTIATE_TEST_SUITE_P(
    EveryState, PauseTest,
    ::testing::Values(PauseCase{State::Idle, "frmAbout"}, PauseCase{State::Idle, "frmWigganScore"},
                      PauseCase{State::Idle, "frmOption"}, PauseCase{State::Running, "frmAbout"},
                      PauseCase{State::Running, "frmWigganScore"},
                      PauseCase{State::Running, "frmOption"}, PauseCase{State::Failed, "frmAbout"},
                      PauseCase{State::Failed, "frmWigganScore"},
                      PauseCase{State::Failed, "frmOption"}, PauseCase{State::Won, "frmAbout"},
                      PauseCase{State::Won, "frmWigganScore"}, PauseCase{State::Won, "frmOption"}),
    pauseCaseName);

// Restart Level after a failure replays the level of the failure from its start, score 0.
TEST_F(MainWindowTest, RestartAfterAFailureReplaysThatLevel) {
    startGame();
    test::GameBuilder(game).miceEaten(20).applyTo(game);
    tick(); // level completed; the next-level dialog is answered
    ASSERT_EQ(game.levelIndex(), 1);
    EXPECT_TRUE(window->Timer1->isActive());
    test::GameBuilder(game).score(ScoreValue::fromWhole(300)).applyTo(game);
    pressKey(window.get(), Qt::Key_Left);
    tick();
    ASSERT_TRUE(window->lblFail->isVisible());

    responder.seen.clear();
    click(window->cmdRestartLevel);
    EXPECT_EQ(responder.seen, QStringList{"frmOption"});
    EXPECT_FALSE(window->lblFail->isVisible());
    EXPECT_EQ(game.levelIndex(), 1);
    EXPECT_EQ(game.grid(), test::levelTable().GetLevel(1).Grid);
    EXPECT_EQ(game.score(), ScoreValue{});
    EXPECT_EQ(game.miceEaten(), 0);
    EXPECT_EQ(game.heading(), Heading::Right);
    EXPECT_TRUE(game.needMouse());
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_EQ(window->lblLevel->text(), "Danger Land");
    EXPECT_EQ(window->PicPlay->image().pixel(1, 1) & 0xFFFFFF, qRgb(10, 10, 125) & 0xFFFFFFu);
    // The score label keeps the old score until the first tick.
    EXPECT_EQ(window->lblScore->text(), "300");
    tick();
    EXPECT_EQ(window->lblScore->text(), "0");
}

// Restart Level after a win replays the eighth level with a score of 0.
TEST_F(MainWindowTest, RestartAfterAWinReplaysTheLastLevel) {
    winGame();
    ASSERT_TRUE(window->lblYouWin->isVisible());
    click(window->cmdRestartLevel);
    EXPECT_FALSE(window->lblYouWin->isVisible());
    EXPECT_EQ(window->lblLevel->text(), "Zig Zag");
    EXPECT_EQ(game.grid(), test::levelTable().GetLevel(7).Grid);
    EXPECT_EQ(game.score(), ScoreValue{});
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_EQ(window->Timer1->interval(), 50);
}

// Choosing "Simple" mid-game keeps the board and applies the speed at once; choosing "Multi
// level" during a simple game keeps the interval until the next level loads.
TEST_F(MainWindowTest, OptionsSwitchModesMidGame) {
    startGame();
    tick();
    const Grid board = game.grid();
    responder.on(QStringLiteral("frmOption"), [](QWidget* dialog) {
        auto* options = static_cast<frmOption*>(dialog);
        QTest::mouseClick(options->optNoLevel, Qt::LeftButton);
        options->cboSpeed->setFocus();
        QTest::keyClick(options->cboSpeed, Qt::Key_Down); // "Fast"
        QTest::keyClick(options, Qt::Key_Return);
    });
    click(window->cmdOption);
    EXPECT_FALSE(game.multiLevel());
    EXPECT_EQ(window->Timer1->interval(), 60);
    EXPECT_EQ(game.grid(), board);
    EXPECT_TRUE(window->Timer1->isActive());

    test::GameBuilder(game).mouseTarget(7).applyTo(game);
    answerOptionsWithFiveMice();
    click(window->cmdOption);
    EXPECT_TRUE(game.multiLevel());
    EXPECT_EQ(game.mouseTarget(), 5);
    EXPECT_EQ(window->Timer1->interval(), 60);

    test::GameBuilder(game).miceEaten(5).applyTo(game);
    tick(); // the level is complete: the next level brings its own speed
    EXPECT_EQ(game.levelIndex(), 1);
    EXPECT_EQ(window->Timer1->interval(), 100);
}

// Five mice eaten at a target of 20, then the options lower the target to 5: the next step
// completes the level without eating, and the new level's board gets its mouse.
TEST_F(MainWindowTest, TargetLoweredToTheCountAdvancesToALevelWithAMouse) {
    const auto miceOnBoard = [this] {
        int mice = 0;
        for (int x = 0; x < Grid::Columns; ++x)
            for (int y = 0; y < Grid::Rows; ++y)
                mice += game.grid()(x, y) == Cell::Mouse;
        return mice;
    };
    const auto headAt = [this] {
        for (int x = 0; x < Grid::Columns; ++x)
            for (int y = 0; y < Grid::Rows; ++y)
                if (game.grid()(x, y) == Cell::Head)
                    return std::pair{x, y};
        throw std::logic_error("no head");
    };
    const auto cellAhead = [&] {
        const auto [x, y] = headAt();
        return game.grid()(x + 1, y);
    };
    const auto putAhead = [&](std::int32_t code) {
        const auto [x, y] = headAt();
        test::GameBuilder(game).cell(x + 1, y, code).applyTo(game);
    };
    startGame();
    tick();
    for (int mouse = 0; mouse < 5; ++mouse) {
        putAhead(Cell::Mouse);
        tick();
    }
    ASSERT_EQ(game.miceEaten(), 5);
    ASSERT_EQ(game.mouseTarget(), 20);
    ASSERT_EQ(window->lblScore->text(), "500");

    answerOptionsWithFiveMice();
    click(window->cmdOption);
    ASSERT_EQ(game.mouseTarget(), 5);
    ASSERT_EQ(game.levelIndex(), 0);

    // The random mouse must not be eaten by this step.
    if (cellAhead() == Cell::Mouse)
        putAhead(Cell::Empty);
    responder.seen.clear();
    tick();
    EXPECT_EQ(responder.seen, QStringList{"frmNextLevel"});
    EXPECT_EQ(game.levelIndex(), 1);
    EXPECT_EQ(window->lblLevel->text(), "Danger Land");
    EXPECT_EQ(window->lblScore->text(), "500");
    EXPECT_EQ(miceOnBoard(), 1);
    EXPECT_TRUE(window->Timer1->isActive());
}

// The level-completed dialog holds the game: the timer is off and the new level's colour
// shows while it is open, and the game runs again once OK is pressed.
TEST_F(MainWindowTest, LevelCompletedDialogHoldsTheGame) {
    startGame();
    bool held = false;
    QRgb colour = 0;
    responder.on(QStringLiteral("frmNextLevel"), [&](QWidget* dialog) {
        held = !window->Timer1->isActive();
        colour = window->PicPlay->image().pixel(300, 300) & 0xFFFFFF;
        EXPECT_EQ(window->lblLevel->text(), "Danger Land");
        EXPECT_EQ(window->picMouseEaten->count(), 0);
        QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
    });
    test::GameBuilder(game).miceEaten(20).applyTo(game);
    tick();
    EXPECT_TRUE(responder.seen.contains("frmNextLevel"));
    EXPECT_TRUE(held);
    EXPECT_EQ(colour, qRgb(10, 10, 125) & 0xFFFFFFu);
    EXPECT_TRUE(window->Timer1->isActive());
    // The tick went on after the dialog: the new level has its first mouse.
    EXPECT_FALSE(game.needMouse());
}

// Each eaten mouse adds an icon to the tally strip; a new game clears it.
TEST_F(MainWindowTest, TallyStripCountsEatenMice) {
    startGame();
    test::GameBuilder(game).cell(9, 4, Cell::Mouse).applyTo(game);
    tick();
    EXPECT_EQ(window->picMouseEaten->count(), 1);
    EXPECT_EQ(window->lblScore->text(), "100");
    const QImage strip = window->picMouseEaten->picture();
    bool painted = false;
    for (int x = 0; x < 18; ++x)
        for (int y = 0; y < 18; ++y)
            painted = painted || (strip.pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_TRUE(painted);
    startGame();
    EXPECT_EQ(window->picMouseEaten->count(), 0);
}

// A real timer drives the game: with the interval set short, ticks arrive by themselves.
TEST_F(MainWindowTest, TimerDrivesTheTicks) {
    startGame();
    window->Timer1->setInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return game.grid()(10, 4) == Cell::Head; }));
}

// The Exit button closes the window.
TEST_F(MainWindowTest, ExitClosesTheWindow) {
    click(window->cmdExit);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace wiggan
