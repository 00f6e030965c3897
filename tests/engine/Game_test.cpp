// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board_text.h"
#include "fakes.h"

#include "engine/Game.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace wiggan {
namespace {

using test::countNonEmpty;
using test::rowText;

// A game on an empty board with a fixed clock; the random source is the real generator.
class GameTest : public ::testing::Test {
protected:
    test::FixedClock clock;
    FoldingGenerator random{42};
    Game game{random, clock};

    void put(int x, int y, std::int32_t code) { game.Grid(x, y) = code; }
    bool anyCellHolds(std::int32_t code) const {
        for (int x = 0; x < Grid::Columns; ++x)
            for (int y = 0; y < Grid::Rows; ++y)
                if (game.Grid(x, y) == code)
                    return true;
        return false;
    }
};

// The first worked example: the neck pair ages together, ties clear the first in scan order,
// and eating keeps the tail so the wiggan grows by one.
TEST(GameSteps, StraightRunEatsAMouseTickByTick) {
    test::FixedClock clock;
    test::ScriptedRandom corner({0.0f}); // a new mouse lands on (0, 0)
    Game game{corner, clock};
    for (int age = 1; age <= 4; ++age)
        game.Grid(9 - age, 4) = age;
    game.Grid(13, 4) = Cell::Mouse;
    game.MultiLevel = false;

    const char* expected[] = {".4331...*.", "..4431..*.", "...5431.*.",
                              "....5431*.", "....65431.", ".....65431"};
    for (int tick = 0; tick < 6; ++tick) {
        const StepResult result = game.MoveStep();
        EXPECT_EQ(result.outcome, StepOutcome::Moved) << "tick " << tick + 1;
        EXPECT_EQ(result.ateMouse, tick == 4) << "tick " << tick + 1;
        EXPECT_EQ(game.NeedMouse, tick == 4);
        if (game.NeedMouse) {
            ASSERT_EQ(game.PlaceMouse(), PlaceOutcome::Placed);
        }
        EXPECT_EQ(rowText(game.Grid, 4, 5, 14), expected[tick]) << "tick " << tick + 1;
    }
    EXPECT_EQ(game.Grid(0, 0), Cell::Mouse);
    EXPECT_EQ(game.Score, ScoreValue::fromWhole(100));
    EXPECT_EQ(game.MiceEaten, 1);
}

// The second worked example: entering the cell the tail still holds is death, grid unchanged.
TEST_F(GameTest, EnteringTheTailCellFails) {
    put(5, 5, 1);
    put(5, 6, 3);
    put(6, 6, 4);
    put(6, 5, 5);
    game.Heading = Heading::Right;
    const Grid before = game.Grid;
    EXPECT_EQ(game.MoveStep().outcome, StepOutcome::Failed);
    EXPECT_EQ(game.Grid, before);
}

struct BorderCase {
    Heading heading;
    int x;
    int y;
};

class BorderTest : public GameTest, public ::testing::WithParamInterface<BorderCase> {};

// A head on the border it is heading for fails before the target is looked at; nothing moves.
TEST_P(BorderTest, FailsWithTheGridUnchanged) {
    const auto [heading, x, y] = GetParam();
    put(x, y, Cell::Head);
    game.Heading = heading;
    const Grid before = game.Grid;
    const ScoreValue score = game.Score;
    EXPECT_EQ(game.MoveStep(), (StepResult{StepOutcome::Failed, false}));
    EXPECT_EQ(game.Grid, before);
    EXPECT_EQ(game.Score, score);
}

INSTANTIATE_TEST_SUITE_P(FourBorders, BorderTest,
                         ::testing::Values(BorderCase{Heading::Right, 33, 7},
                                           BorderCase{Heading::Left, 0, 7},
                                           BorderCase{Heading::Top, 12, 0},
                                           BorderCase{Heading::Button, 12, 19}),
                         [](const ::testing::TestParamInfo<BorderCase>& info) {
                             return std::string(headingText(info.param.heading));
                         });

class CollisionTest : public GameTest, public ::testing::WithParamInterface<std::int32_t> {};

// Any positive code ahead, a body cell or any of the four mines, is death with the grid unchanged.
TEST_P(CollisionTest, PositiveCodeAheadFails) {
    put(10, 10, 1);
    put(9, 10, 3);
    put(8, 10, 4);
    put(11, 10, GetParam());
    game.Heading = Heading::Right;
    const Grid before = game.Grid;
    EXPECT_EQ(game.MoveStep().outcome, StepOutcome::Failed);
    EXPECT_EQ(game.Grid, before);
}

INSTANTIATE_TEST_SUITE_P(BodyAndMines, CollisionTest,
                         ::testing::Values(5, 9999, Cell::MineT1, Cell::MineT2, Cell::MineT3,
                                           Cell::MineT4),
                         [](const ::testing::TestParamInfo<std::int32_t>& info) {
                             return info.param >= Cell::MineT1
                                        ? "MineT" + std::to_string(info.param - Cell::MineT1 + 1)
                                        : "Body" + std::to_string(info.param);
                         });

// A heading opposite to the last move sends the head into its neck: nothing filters it.
TEST_F(GameTest, ReversingIntoTheNeckFails) {
    game.NewGameSetup();
    game.Heading = Heading::Left;
    EXPECT_EQ(game.MoveStep().outcome, StepOutcome::Failed);
}

// Eating scores 100 points, asks for a mouse, counts it and keeps the tail: one cell longer.
TEST_F(GameTest, EatingGrowsByOneAndScores) {
    game.NewGameSetup();
    game.MoveStep();
    const int length = countNonEmpty(game.Grid);
    put(10, 4, Cell::Mouse);
    const StepResult result = game.MoveStep();
    EXPECT_EQ(result, (StepResult{StepOutcome::Moved, true}));
    EXPECT_EQ(countNonEmpty(game.Grid), length + 1);
    EXPECT_FALSE(anyCellHolds(Cell::Mouse));
    EXPECT_EQ(game.Score.raw, 1'000'000);
    EXPECT_TRUE(game.NeedMouse);
    EXPECT_EQ(game.MiceEaten, 1);
    game.MoveStep();
    EXPECT_EQ(countNonEmpty(game.Grid), length + 1);
}

// A head with no body stays one cell long: the cell it leaves holds 2 and is the one cleared.
TEST_F(GameTest, HeadOnlyWigganStaysOneCellLong) {
    put(3, 3, Cell::Head);
    for (int tick = 0; tick < 5; ++tick)
        ASSERT_EQ(game.MoveStep().outcome, StepOutcome::Moved);
    EXPECT_EQ(countNonEmpty(game.Grid), 1);
    EXPECT_EQ(game.Grid(8, 3), Cell::Head);
}

// A start layout holds one 1 and one 2; after the first step no cell holds 2 and the length
// stays; mines keep their codes through any number of steps.
TEST_F(GameTest, StartLayoutStepsKeepMinesAndLength) {
    game.NewGameSetup();
    game.LevelIndex = 6;
    game.LoadLevel();
    const Grid start = game.Grid;
    const int length = countNonEmpty(start);
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_EQ(game.MoveStep().outcome, StepOutcome::Moved);
        EXPECT_FALSE(anyCellHolds(Cell::Neck));
        EXPECT_EQ(countNonEmpty(game.Grid), length);
    }
    game.Heading = Heading::Button;
    for (int tick = 0; tick < 3; ++tick)
        ASSERT_EQ(game.MoveStep().outcome, StepOutcome::Moved);
    for (int x = 0; x < Grid::Columns; ++x)
        for (int y = 0; y < Grid::Rows; ++y)
            if (Cell::isMine(start(x, y))) {
                EXPECT_EQ(game.Grid(x, y), start(x, y)) << x << "," << y;
            }
}

// The mouse that reaches the target completes the level in the same step: the next level is
// loaded heading right, the count starts again, and a mouse is wanted for the new level.
TEST_F(GameTest, TargetMouseCompletesTheLevel) {
    game.NewGameSetup();
    game.MouseTarget = 5;
    game.MiceEaten = 4;
    put(9, 4, Cell::Mouse);
    game.Heading = Heading::Right;
    const StepResult result = game.MoveStep();
    EXPECT_EQ(result, (StepResult{StepOutcome::LevelCompleted, true}));
    EXPECT_EQ(game.LevelIndex, 1);
    EXPECT_EQ(game.Grid, game.levels().GetLevel(1).Grid);
    EXPECT_EQ(game.Heading, Heading::Right);
    EXPECT_EQ(game.MiceEaten, 0);
    EXPECT_TRUE(game.NeedMouse);
    EXPECT_EQ(game.Score, ScoreValue::fromWhole(100));
}

// The target mouse of the eighth level wins; the board keeps the final move.
TEST_F(GameTest, LastLevelTargetWins) {
    game.NewGameSetup();
    game.LevelIndex = 7;
    game.LoadLevel();
    game.MouseTarget = 5;
    game.MiceEaten = 4;
    put(11, 16, Cell::Mouse);
    EXPECT_EQ(game.MoveStep(), (StepResult{StepOutcome::Won, true}));
    EXPECT_EQ(game.LevelIndex, 7);
    EXPECT_EQ(game.Grid(11, 16), Cell::Head);
    EXPECT_TRUE(game.NeedMouse);
}

// A target lowered below the count completes the level on the next step without eating, and
// asks for a mouse for the new level.
TEST_F(GameTest, LoweredTargetCompletesWithoutEating) {
    game.NewGameSetup();
    game.MiceEaten = 7;
    game.MouseTarget = 5;
    game.NeedMouse = false;
    EXPECT_EQ(game.MoveStep(), (StepResult{StepOutcome::LevelCompleted, false}));
    EXPECT_TRUE(game.NeedMouse);
    EXPECT_EQ(game.LevelIndex, 1);
}

// A count equal to a lowered target also completes, but asks for no extra mouse.
TEST_F(GameTest, CountEqualToTargetCompletesWithoutAskingForAMouse) {
    game.NewGameSetup();
    game.MiceEaten = 5;
    game.MouseTarget = 5;
    game.NeedMouse = false;
    EXPECT_EQ(game.MoveStep().outcome, StepOutcome::LevelCompleted);
    EXPECT_FALSE(game.NeedMouse);
}

// In simple mode the count runs past the target and no level ever ends.
TEST_F(GameTest, SimpleModeNeverCompletes) {
    game.NewGameSetup();
    game.MultiLevel = false;
    game.MouseTarget = 5;
    game.MiceEaten = 30;
    put(9, 4, Cell::Mouse);
    EXPECT_EQ(game.MoveStep(), (StepResult{StepOutcome::Moved, true}));
    EXPECT_EQ(game.MiceEaten, 31);
    EXPECT_EQ(game.LevelIndex, 0);
}

// New game set-up resets the session, loads the first level and heads right; a session reset
// leaves the board, the heading and the mouse request alone.
TEST_F(GameTest, NewGameSetupAndResetSession) {
    game.Score = ScoreValue::fromWhole(700);
    game.MiceEaten = 3;
    game.MouseTarget = 5;
    game.LevelIndex = 4;
    game.MultiLevel = false;
    game.Heading = Heading::Top;
    const LevelRec level = game.NewGameSetup();
    EXPECT_EQ(level.Name, "Black Land");
    EXPECT_EQ(game.Grid, level.Grid);
    EXPECT_EQ(game.Heading, Heading::Right);
    EXPECT_EQ(game.Score, ScoreValue{});
    EXPECT_EQ(game.MiceEaten, 0);
    EXPECT_EQ(game.MouseTarget, 20);
    EXPECT_EQ(game.LevelIndex, 0);
    EXPECT_TRUE(game.MultiLevel);

    game.Grid(0, 0) = Cell::Mouse;
    game.Heading = Heading::Left;
    game.NeedMouse = true;
    game.ResetSession();
    EXPECT_EQ(game.Grid(0, 0), Cell::Mouse);
    EXPECT_EQ(game.Heading, Heading::Left);
    EXPECT_TRUE(game.NeedMouse);
}

// Simple mode's interval is 240 ms divided by the speed position plus one.
TEST(GameIntervals, SimpleSpeeds) {
    const int expected[] = {240, 120, 80, 60, 48};
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(Game::SimpleInterval(index), expected[index]) << index;
}

// RandomUpTo reseeds from the clock before every draw and maps [0, 1) onto 0 to n.
TEST(GameRandom, RandomUpToReseedsAndSpansZeroToN) {
    test::FixedClock clock;
    test::ScriptedRandom random({0.0f, 0.999'999f, test::drawFor(17, 34), 0.5f});
    Game game{random, clock};
    EXPECT_EQ(game.RandomUpTo(33), 0);
    EXPECT_EQ(game.RandomUpTo(33), 33);
    EXPECT_EQ(game.RandomUpTo(33), 17);
    EXPECT_EQ(game.RandomUpTo(19), 10);
    EXPECT_EQ(random.reseeds, 4);
    EXPECT_FLOAT_EQ(random.lastSeed, 43'200.25f);
    EXPECT_EQ(game.RandomUpTo(0), 0);
}

// A source that breaks its promise and returns 1 still yields a cell on the board.
TEST(GameRandom, DrawOfOneStaysInRange) {
    test::FixedClock clock;
    test::ScriptedRandom random({1.0f});
    Game game{random, clock};
    EXPECT_EQ(game.RandomUpTo(33), 33);
    EXPECT_EQ(game.RandomUpTo(19), 19);
}

// With one clock reading, successive draws still cover every column and row evenly.
TEST(GameRandom, DrawsVaryWithinOneClockReading) {
    test::FixedClock clock;
    FoldingGenerator random;
    Game game{random, clock};
    std::array<int, 34> counts{};
    for (int i = 0; i < 34 * 400; ++i) {
        const int value = game.RandomUpTo(33);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 33);
        ++counts[static_cast<std::size_t>(value)];
    }
    for (int count : counts) {
        EXPECT_GT(count, 300);
        EXPECT_LT(count, 500);
    }
}

// A draw that hits anything but an empty cell is discarded and both coordinates are drawn again.
TEST(GamePlacement, OccupiedDrawIsRetriedWithBothCoordinates) {
    test::FixedClock clock;
    // (0, 0) holds the head; the second pair of draws points at (5, 7).
    test::ScriptedRandom random({0.0f, 0.0f, test::drawFor(5, 34), test::drawFor(7, 20)});
    Game game{random, clock};
    game.Grid(0, 0) = Cell::Head;
    game.NeedMouse = true;
    EXPECT_EQ(game.PlaceMouse(), PlaceOutcome::Placed);
    EXPECT_EQ(game.Grid(5, 7), Cell::Mouse);
    EXPECT_EQ(game.Grid(0, 0), Cell::Head);
    EXPECT_FALSE(game.NeedMouse);
    EXPECT_EQ(random.reseeds, 4);
}

// With one empty cell left, the mouse lands on exactly that cell.
TEST(GamePlacement, FindsTheOneEmptyCell) {
    test::FixedClock clock;
    FoldingGenerator random;
    Game game{random, clock};
    game.Grid.fill(5);
    game.Grid(21, 13) = Cell::Empty;
    EXPECT_EQ(game.PlaceMouse(), PlaceOutcome::Placed);
    EXPECT_EQ(game.Grid(21, 13), Cell::Mouse);
    EXPECT_EQ(countNonEmpty(game.Grid), Grid::Cells);
}

// A board without an empty cell gets no mouse, and the search ends.
TEST(GamePlacement, FullBoardPlacesNothing) {
    test::FixedClock clock;
    FoldingGenerator random;
    Game game{random, clock};
    game.Grid.fill(Cell::MineT2);
    game.NeedMouse = true;
    const Grid before = game.Grid;
    EXPECT_EQ(game.PlaceMouse(), PlaceOutcome::NoEmptyCell);
    EXPECT_EQ(game.Grid, before);
    EXPECT_FALSE(game.NeedMouse);
}

// A source stuck on an occupied cell cannot hang the game: an empty cell is still used.
TEST(GamePlacement, StuckSourceStillPlaces) {
    test::FixedClock clock;
    test::ScriptedRandom random({0.0f});
    Game game{random, clock};
    game.Grid(0, 0) = Cell::Head;
    EXPECT_EQ(game.PlaceMouse(), PlaceOutcome::Placed);
    EXPECT_EQ(game.Grid(0, 1), Cell::Mouse);
}

// Every empty cell can be chosen: repeated placements on a level board reach all of them and
// never touch the wiggan or a mine.
TEST(GamePlacement, EveryEmptyCellIsReachable) {
    test::FixedClock clock;
    FoldingGenerator random(7);
    Game game{random, clock};
    game.NewGameSetup();
    game.LevelIndex = 4;
    const Grid start = game.LoadLevel().Grid;
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 20'000; ++i) {
        game.Grid = start;
        ASSERT_EQ(game.PlaceMouse(), PlaceOutcome::Placed);
        for (int x = 0; x < Grid::Columns; ++x)
            for (int y = 0; y < Grid::Rows; ++y)
                if (game.Grid(x, y) == Cell::Mouse) {
                    ASSERT_EQ(start(x, y), Cell::Empty);
                    seen.insert({x, y});
                }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), Grid::Cells - countNonEmpty(start));
}

} // namespace
} // namespace wiggan
