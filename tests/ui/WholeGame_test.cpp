// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/MainWindow.h"

#include "dialogs/frmAddWigganScore.h"
#include "dialogs/frmOption.h"
#include "dialogs/frmWigganScore.h"
#include "ui/frmMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <queue>

namespace wiggan {
namespace {

// These tests play whole games through the real main window: a search-driven player steers by key
// presses, the tests call the timer's slot themselves, and scripted answers deal with each dialog
// that opens. The search helpers read only the game's grid, so the player sees the board but does
// not touch the rules. The dialog answers run while a tick or click is still in progress and leave
// their findings in the fixture's fields, which the tests read once the game has stopped. A game
// counts as running as long as Timer1 is active.
struct Step {
    int dx;
    int dy;
    Qt::Key key;
};
// The order settles ties in the searches below: of equally good steps, right wins over left, left
// over up, and up over down. Rows count downwards, so up is dy = -1.
constexpr std::array<Step, 4> Steps = {
    {{1, 0, Qt::Key_Right}, {-1, 0, Qt::Key_Left}, {0, -1, Qt::Key_Up}, {0, 1, Qt::Key_Down}}};

bool inside(int x, int y) {
    return x >= 0 && x < Grid::Columns && y >= 0 && y < Grid::Rows;
}
// The bounds test has to come first, since the grid is then read at x, y. Codes above zero block
// the way. The path search enters only free cells, so it can reach the mouse only while the
// mouse's code is zero or less.
bool free(const Grid& grid, int x, int y) {
    return inside(x, y) && grid(x, y) <= 0;
}

// Scans column by column and returns the first match. The result (-1, -1) lies outside the board,
// so a search for a missing mouse matches no cell and autopilot falls back to choosing by room.
std::pair<int, int> find(const Grid& grid, std::int32_t code) {
    for (int x = 0; x < Grid::Columns; ++x)
        for (int y = 0; y < Grid::Rows; ++y)
            if (grid(x, y) == code)
                return {x, y};
    return {-1, -1};
}

// Flood fill that counts the free cells connected to x, y, the start included. The start itself is
// not tested, so callers must pass a free cell.
int reachable(const Grid& grid, int x, int y) {
    std::array<bool, Grid::Cells> seen{};
    std::queue<std::pair<int, int>> open;
    open.push({x, y});
    // Cells are marked when queued, not when taken out; otherwise a cell with two open neighbours
    // could be queued and counted twice.
    seen[static_cast<std::size_t>(x * Grid::Rows + y)] = true;
    int count = 0;
    while (!open.empty()) {
        const auto [cx, cy] = open.front();
        open.pop();
        ++count;
        for (const Step& s : Steps) {
            const int nx = cx + s.dx;
            const int ny = cy + s.dy;
            if (free(grid, nx, ny) && !seen[static_cast<std::size_t>(nx * Grid::Rows + ny)]) {
                seen[static_cast<std::size_t>(nx * Grid::Rows + ny)] = true;
                open.push({nx, ny});
            }
        }
    }
    return count;
}

// The test's player: the first step of a shortest path to the mouse, or else the free step
// with the most room behind it.
std::optional<Qt::Key> autopilot(const Grid& grid) {
    const auto [hx, hy] = find(grid, Cell::Head);
    const auto mouse = find(grid, Cell::Mouse);
    // For each cell reached, the index in Steps of the move that left the head on the way there;
    // -1 means not reached yet, so the array also serves as the visited set.
    std::array<int, Grid::Cells> firstStep;
    firstStep.fill(-1);
    std::queue<std::pair<int, int>> open;
    for (int i = 0; i < 4; ++i) {
        const int nx = hx + Steps[static_cast<std::size_t>(i)].dx;
        const int ny = hy + Steps[static_cast<std::size_t>(i)].dy;
        if (free(grid, nx, ny)) {
            firstStep[static_cast<std::size_t>(nx * Grid::Rows + ny)] = i;
            open.push({nx, ny});
        }
    }
    // Breadth first, so the first arrival at the mouse is by a shortest path. On open ground with
    // the head at (5,5) and the mouse at (7,4), cell (6,5) is seeded with 0, passes 0 to (7,5),
    // and that passes 0 to (7,4): the answer is Key_Right. The body is taken as standing still,
    // although it moves with the game.
    while (!open.empty()) {
        const auto [cx, cy] = open.front();
        open.pop();
        const int first = firstStep[static_cast<std::size_t>(cx * Grid::Rows + cy)];
        if (std::pair{cx, cy} == mouse)
            return Steps[static_cast<std::size_t>(first)].key;
        for (const Step& s : Steps) {
            const int nx = cx + s.dx;
            const int ny = cy + s.dy;
            if (free(grid, nx, ny) &&
                firstStep[static_cast<std::size_t>(nx * Grid::Rows + ny)] < 0) {
                firstStep[static_cast<std::size_t>(nx * Grid::Rows + ny)] = first;
                open.push({nx, ny});
            }
        }
    }
    // Reached only when no path leads to the mouse. A free cell has room of at least 1, so the
    // result is empty only when the head has no free neighbour; the strict comparison keeps the
    // earlier step on a tie.
    std::optional<Qt::Key> best;
    int room = 0;
    for (const Step& s : Steps)
        if (free(grid, hx + s.dx, hy + s.dy)) {
            const int r = reachable(grid, hx + s.dx, hy + s.dy);
            if (r > room) {
                room = r;
                best = s.key;
            }
        }
    return best;
}

// A window on a fresh score folder, a fixed generator, and answers for every dialog.
class WholeGameTest : public test::MainWindowFixture {
protected:
    // The seed fixes the run of random numbers, and the expected wins and scores depend on it:
    // another seed could lead the player into a trap.
    WholeGameTest() : MainWindowFixture(77) {}

    void SetUp() override {
        // A fatal failure in the base SetUp returns only from that function. The wrapper stops
        // here too, before a window that may not exist is used.
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        // Five mice a level, chosen with the keyboard.
        responder.on(QStringLiteral("frmOption"), [](QWidget* dialog) {
            // The cast is unchecked and relies on the name the answer is registered under. Home
            // selects the first entry of the list, the 5 that the win test confirms through
            // mouseTarget().
            auto* options = static_cast<frmOption*>(dialog);
            QTest::keyClick(options->optLevel, Qt::Key_Tab);
            QTest::keyClick(options->cboMouseNumber, Qt::Key_Home);
            QTest::keyClick(options->cboMouseNumber, Qt::Key_Return);
        });
        // The timer has to be stopped while this dialog is up, or the game would move on behind
        // it.
        responder.on(QStringLiteral("frmNextLevel"), [this](QWidget* dialog) {
            ++levelsCompleted;
            EXPECT_FALSE(window->Timer1->isActive());
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")),
                              Qt::LeftButton);
        });
        responder.on(QStringLiteral("frmAddWigganScore"), [this](QWidget* dialog) {
            auto* entry = static_cast<frmAddWigganScore*>(dialog);
            // Read before typing, because Return in the last field finishes the entry.
            enteredScore = entry->UserScore;
            QTest::keyClicks(entry->txtFirstName, QStringLiteral("  Ada  "));
            QTest::keyClick(entry->txtFirstName, Qt::Key_Tab);
            QTest::keyClicks(entry->txtLastName, QStringLiteral("Lovelace"));
            QTest::keyClick(entry->txtLastName, Qt::Key_Return);
        });
        responder.on(QStringLiteral("frmWigganScore"), [this](QWidget* dialog) {
            // Rows are appended, so the size of 3 checked by the tests also shows that the table
            // was opened just once.
            for (int i = 0; i < 3; ++i) {
                const QString n = QString::number(i);
                table.push_back(
                    {dialog->findChild<QLabel*>("lblName(" + n + ")")->text().trimmed(),
                     dialog->findChild<QLabel*>("lblLastName(" + n + ")")->text().trimmed(),
                     dialog->findChild<QLabel*>("lblScore(" + n + ")")->text()});
            }
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOk")),
                              Qt::LeftButton);
        });
    }

    // Steers with arrow keys and ticks until the game stops for good; returns the ticks.
    int play(int maxTicks) {
        int ticks = 0;
        while (window->Timer1->isActive() && ticks < maxTicks) {
            if (const auto key = autopilot(game.grid()))
                test::pressKey(window.get(), *key);
            window->Timer1_Timer();
            ++ticks;
        }
        return ticks;
    }

    struct Row {
        QString first, last, score;
        bool operator==(const Row&) const = default;
        // GoogleTest finds this by argument lookup and uses it to print readable rows when a
        // comparison fails.
        friend void PrintTo(const Row& row, std::ostream* out) {
            *out << (row.first + " " + row.last + " " + row.score).toStdString();
        }
    };

    int levelsCompleted = 0;
    ScoreValue enteredScore;
    std::vector<Row> table;
};

// Five mice a level through all eight levels wins the game; the score beats the seeded table,
// so the name entry records the player, and the high-score table shows them first.
TEST_F(WholeGameTest, PlaysThroughAllEightLevelsToAWin) {
    QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
    ASSERT_EQ(game.mouseTarget(), 5);
    play(20'000);
    ASSERT_TRUE(window->lblYouWin->isVisible()) << "stopped on level " << game.levelIndex();
    EXPECT_FALSE(window->lblFail->isVisible());
    EXPECT_EQ(levelsCompleted, 7);
    EXPECT_EQ(window->lblLevel->text(), "Zig Zag");
    EXPECT_EQ(window->lblScore->text(), "4000");
    EXPECT_EQ(enteredScore, ScoreValue::fromWhole(4000));
    EXPECT_EQ(responder.seen.count("frmAddWigganScore"), 1);
    // The final board still got a fresh mouse.
    EXPECT_NE(find(game.grid(), Cell::Mouse).first, -1);
    EXPECT_TRUE(reporter.messages.empty());

    QTest::mouseClick(window->cmdHighScores, Qt::LeftButton);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], (Row{"Ada", "Lovelace", "4000"}));
    EXPECT_EQ(table[1], (Row{"Dovi", "Kalmetu", "1000"}));
    EXPECT_EQ(table[2], (Row{"Dovi", "Kalmetu", "1000"}));
}

// Steering into the border fails the game; a score at or below the lowest kept score opens no
// name entry and leaves the file as seeded.
TEST_F(WholeGameTest, PlaysUntilItFails) {
    QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
    int ticks = 0;
    while (window->Timer1->isActive() && ticks++ < 100)
        window->Timer1_Timer();
    EXPECT_TRUE(window->lblFail->isVisible());
    EXPECT_FALSE(window->lblYouWin->isVisible());
    EXPECT_FALSE(responder.seen.contains("frmAddWigganScore"));
    EXPECT_LE(game.score(), ScoreValue::fromWhole(1000));
    clsWigganScore store(folder.path().toStdString(), reporter);
    EXPECT_EQ(store.RetMinScore(), ScoreValue::fromWhole(1000));
}

// A failed simple game that beats the lowest kept score replaces that entry, and the table
// shows the new entry in its place among the others.
TEST_F(WholeGameTest, FailedGameAboveTheLowestScoreIsRecorded) {
    {
        clsWigganScore store(folder.path().toStdString(), reporter);
        store.OpenDatabase();
        // Slots: Zed 3000, Wen 500, and the third seed entry of 1000.
        store.AddNewRec("Zed", "Top", ScoreValue::fromWhole(3000));
        store.AddNewRec("Wen", "Low", ScoreValue::fromWhole(500));
    }
    responder.on(QStringLiteral("frmOption"), [](QWidget* dialog) {
        auto* options = static_cast<frmOption*>(dialog);
        QTest::mouseClick(options->optNoLevel, Qt::LeftButton);
        QTest::keyClick(options->cmdOk, Qt::Key_Return);
    });
    QTest::mouseClick(window->cmdStartGame, Qt::LeftButton);
    ASSERT_FALSE(game.multiLevel());
    int ticks = 0;
    while (game.score() < ScoreValue::fromWhole(2000) && ticks++ < 5'000) {
        if (const auto key = autopilot(game.grid()))
            test::pressKey(window.get(), *key);
        window->Timer1_Timer();
    }
    ASSERT_EQ(game.score(), ScoreValue::fromWhole(2000));
    // Turn back on itself: the neck is right behind the head.
    const Heading back[] = {Heading::Left, Heading::Right, Heading::Button, Heading::Top};
    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up};
    const auto moving = static_cast<int>(game.heading());
    test::pressKey(window.get(), keys[moving]);
    ASSERT_EQ(game.heading(), back[moving]);
    window->Timer1_Timer();
    ASSERT_TRUE(window->lblFail->isVisible());
    EXPECT_EQ(enteredScore, ScoreValue::fromWhole(2000));

    QTest::mouseClick(window->cmdHighScores, Qt::LeftButton);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], (Row{"Zed", "Top", "3000"}));
    EXPECT_EQ(table[1], (Row{"Ada", "Lovelace", "2000"}));
    EXPECT_EQ(table[2], (Row{"Dovi", "Kalmetu", "1000"}));
}

} // namespace
} // namespace wiggan
