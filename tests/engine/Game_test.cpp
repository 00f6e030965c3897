// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoardText.h"
#include "support/Fakes.h"
#include "support/GameBuilder.h"

#include "engine/Game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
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

    void put(int x, int y, std::int32_t code) {
        test::GameBuilder(game).cell(x, y, code).applyTo(game);
    }
    int cellsHolding(std::int32_t code) const {
        int count = 0;
        for (int x = 0; x < Grid::Columns; ++x)
            for (int y = 0; y < Grid::Rows; ++y)
                count += game.grid()(x, y) == code;
        return count;
    }
    bool anyCellHolds(std::int32_t code) const { return cellsHolding(code) > 0; }
    // A new game moved on to the given level, loaded from its start layout.
    void newGameOnLevel(std::int32_t level) {
        game.NewGameSetup();
        test::GameBuilder(game).levelIndex(level).applyTo(game);
        game.LoadLevel();
    }
    // What the window's tick does with the game: step, then place a mouse if one is wanted.
    StepResult tick() {
        const StepResult result = game.MoveStep();
        if (game.needMouse())
            game.PlaceMouse();
        return result;
    }
};

// The first worked example: the neck pair ages together, ties clear the first in scan order,
// and eating keeps the tail so the wiggan grows by one.
TEST(GameSteps, StraightRunEatsAMouseTickByTick) {
    test::FixedClock clock;
    test::ScriptedRandom corner({0.0f}); // a new mouse lands on (0, 0)
    Game game{corner, clock};
    for (int age = 1; age <= 4; ++age)
        test::GameBuilder(game).cell(9 - age, 4, age).applyTo(game);
    test::GameBuilder(game).cell(13, 4, Cell::Mouse).multiLevel(false).applyTo(game);

    const char* expected[] = {".4331...*.", "..4431..*.", "...5431.*.",
                              "....5431*.", "....65431.", ".....65431"};
    for (int tick = 0; tick < 6; ++tick) {
        const StepResult result = game.MoveStep();
        EXPECT_EQ(result.outcome, StepOutcome::Moved) << "tick " << tick + 1;
        EXPECT_EQ(result.ateMouse, tick == 4) << "tick " << tick + 1;
        EXPECT_EQ(game.needMouse(), tick == 4);
        if (game.needMouse()) {
            ASSERT_EQ(game.PlaceMouse(), PlaceOutcome::Placed);
        }
        EXPECT_EQ(rowText(game.grid(), 4, 5, 14), expected[tick]) << "tick " << tick + 1;
    }
    EXPECT_EQ(game.grid()(0, 0), Cell::Mouse);
    EXPECT_EQ(game.score(), ScoreValue::fromWhole(100));
    EXPECT_EQ(game.miceEaten(), 1);
}

// The second worked example: entering the cell the tail still holds is death, grid unchanged.
TEST_F(GameTest, EnteringTheTailCellFails) {
    put(5, 5, 1);
    put(5, 6, 3);
    put(6, 6, 4);
    put(6, 5, 5);
    game.steer(Heading::Right);
    const Grid before = game.grid();
    EXPECT_EQ(game.MoveStep().outcome, StepOutcome::Failed);
    EXPECT_EQ(game.grid(), before);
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
    game.steer(heading);
    const Grid before = game.grid();
    const ScoreValue score = game.score();
    EXPECT_EQ(game.MoveStep(), (StepResult{StepOutcome::Failed, false}));
    EXPECT_EQ(game.grid(), before);
    EXPECT_EQ(game.score(), score);
}

std::string nameOf(const ::testing::TestParamInfo<BorderCase>& info) {
    const char* const names[] = {"Right", "Left", "Top", "Button"};
    return names[static_cast<int>(info.param.heading)];
}

INSTANTIATE_TEST_SUITE_P(FourBorders, BorderTest,
                         ::testing::Values(BorderCase{Heading::Right, 33, 7},
                                           BorderCase{Heading::Left, 0, 7},
                                           BorderCase{Heading::Top, 12, 0},
                                           BorderCase{Heading::Button, 12, 19}),
                         nameOf);

class CollisionTest : public GameTest, public ::testing::WithParamInterface<std::int32_t> {};

// Any positive code ahead, a body cell or any of the four mines, is death with the grid unchanged.
TEST_P(CollisionTest, PositiveCodeAheadFails) {
    put(10, 10, 1);
    put(9, 10, 3);
    put(8, 10, 4);
    put(11, 10, GetParam());
    game.steer(Heading::Right);
    const Grid before = game.grid();
    EXPECT_EQ(game.MoveStep().outcome, StepOutcome::Failed);
    EXPECT_EQ(game.grid(), before);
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
    game.steer(Heading::Left);
    EXPECT_EQ(game.MoveStep().outcome, StepOutcome::Failed);
}

// Eating scores 100 points, asks for a mouse, counts it and keeps the tail: one cell longer.
TEST_F(GameTest, EatingGrowsByOneAndScores) {
    game.NewGameSetup();
    game.MoveStep();
    const int length = countNonEmpty(game.grid());
    put(10, 4, Cell::Mouse);
    const StepResult result = game.MoveStep();
    EXPECT_EQ(result, (StepResult{StepOutcome::Moved, true}));
    EXPECT_EQ(countNonEmpty(game.grid()), length + 1);
    EXPECT_FALSE(anyCellHolds(Cell::Mouse));
    EXPECT_EQ(game.score().raw, 1'000'000);
    EXPECT_TRUE(game.needMouse());
    EXPECT_EQ(game.miceEaten(), 1);
    game.MoveStep();
    EXPECT_EQ(countNonEmpty(game.grid()), length + 1);
}

// A head with no body stays one cell long: the cell it leaves holds 2 and is the one cleared.
TEST_F(GameTest, HeadOnlyWigganStaysOneCellLong) {
    put(3, 3, Cell::Head);
    for (int tick = 0; tick < 5; ++tick)
        ASSERT_EQ(game.MoveStep().outcome, StepOutcome::Moved);
    EXPECT_EQ(countNonEmpty(game.grid()), 1);
    EXPECT_EQ(game.grid()(8, 3), Cell::Head);
}

// A start layout holds one 1 and one 2; after the first step no cell holds 2 and the length
// stays; mines keep their codes through any number of steps.
TEST_F(GameTest, StartLayoutStepsKeepMinesAndLength) {
    game.NewGameSetup();
    test::GameBuilder(game).levelIndex(6).applyTo(game);
    game.LoadLevel();
    const Grid start = game.grid();
    const int length = countNonEmpty(start);
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_EQ(game.MoveStep().outcome, StepOutcome::Moved);
        EXPECT_FALSE(anyCellHolds(Cell::Neck));
        EXPECT_EQ(countNonEmpty(game.grid()), length);
    }
    game.steer(Heading::Button);
    for (int tick = 0; tick < 3; ++tick)
        ASSERT_EQ(game.MoveStep().outcome, StepOutcome::Moved);
    for (int x = 0; x < Grid::Columns; ++x)
        for (int y = 0; y < Grid::Rows; ++y)
            if (Cell::isMine(start(x, y))) {
                EXPECT_EQ(game.grid()(x, y), start(x, y)) << x << "," << y;
            }
}

// The mouse that reaches the target completes the level in the same step: the next level is
// loaded heading right, the count starts again, and a mouse is wanted for the new level.
TEST_F(GameTest, TargetMouseCompletesTheLevel) {
    game.NewGameSetup();
    test::GameBuilder(game).mouseTarget(5).miceEaten(4).applyTo(game);
    put(9, 4, Cell::Mouse);
    game.steer(Heading::Right);
    const StepResult result = game.MoveStep();
    EXPECT_EQ(result, (StepResult{StepOutcome::LevelCompleted, true}));
    EXPECT_EQ(game.levelIndex(), 1);
    EXPECT_EQ(game.grid(), test::levelTable().GetLevel(1).Grid);
    EXPECT_EQ(game.heading(), Heading::Right);
    EXPECT_EQ(game.miceEaten(), 0);
    EXPECT_TRUE(game.needMouse());
    EXPECT_EQ(game.score(), ScoreValue::fromWhole(100));
}

// The target mouse of the eighth level wins; the board keeps the final move.
TEST_F(GameTest, LastLevelTargetWins) {
    newGameOnLevel(7);
    test::GameBuilder(game).mouseTarget(5).miceEaten(4).applyTo(game);
    put(11, 16, Cell::Mouse);
    EXPECT_EQ(game.MoveStep(), (StepResult{StepOutcome::Won, true}));
    EXPECT_EQ(game.levelIndex(), 7);
    EXPECT_EQ(game.grid()(11, 16), Cell::Head);
    EXPECT_TRUE(game.needMouse());
}

struct CompletionCase {
    std::int32_t eaten;
    std::int16_t target;
};

class LevelCompletionTest : public GameTest,
                            public ::testing::WithParamInterface<CompletionCase> {};

// However the count reaches the target (the step eats the last mouse, or the target was lowered
// to or below the count, when the step completes the level without eating), the completing step
// asks for a mouse for the new level: without it the new level could never be finished. The new
// level holds exactly one mouse after the completing tick and after its own first step.
TEST_P(LevelCompletionTest, NewLevelHoldsOneMouse) {
    const auto [eaten, target] = GetParam();
    game.NewGameSetup();
    test::GameBuilder(game).miceEaten(eaten).mouseTarget(target).needMouse(false).applyTo(game);
    if (eaten < target)
        put(9, 4, Cell::Mouse); // right ahead of the head: this step eats it
    // The tick by hand, to see what the step asked for before the mouse is placed.
    EXPECT_EQ(game.MoveStep(), (StepResult{StepOutcome::LevelCompleted, eaten < target}));
    EXPECT_TRUE(game.needMouse());
    if (game.needMouse())
        game.PlaceMouse();
    ASSERT_EQ(game.levelIndex(), 1);
    EXPECT_EQ(game.miceEaten(), 0);
    EXPECT_EQ(cellsHolding(Cell::Mouse), 1);
    EXPECT_EQ(tick().outcome, StepOutcome::Moved);
    EXPECT_EQ(cellsHolding(Cell::Mouse), 1);
}

INSTANTIATE_TEST_SUITE_P(EatenAndTarget, LevelCompletionTest,
                         ::testing::Values(CompletionCase{5, 5}, CompletionCase{10, 10},
                                           CompletionCase{20, 20}, CompletionCase{7, 5},
                                           CompletionCase{4, 5}),
                         [](const ::testing::TestParamInfo<CompletionCase>& info) {
                             return "Eaten" + std::to_string(info.param.eaten) + "Target" +
                                    std::to_string(info.param.target);
                         });

// The last level completed at a lowered target still asks for a mouse, so the final board shows
// one as it does when the last mouse is eaten.
TEST_F(GameTest, LastLevelAtALoweredTargetAsksForAMouse) {
    newGameOnLevel(7);
    test::GameBuilder(game).miceEaten(5).mouseTarget(5).needMouse(false).applyTo(game);
    EXPECT_EQ(tick().outcome, StepOutcome::Won);
    EXPECT_EQ(cellsHolding(Cell::Mouse), 1);
}

// In simple mode the count runs past the target and no level ever ends.
TEST_F(GameTest, SimpleModeNeverCompletes) {
    game.NewGameSetup();
    test::GameBuilder(game).multiLevel(false).mouseTarget(5).miceEaten(30).applyTo(game);
    put(9, 4, Cell::Mouse);
    EXPECT_EQ(game.MoveStep(), (StepResult{StepOutcome::Moved, true}));
    EXPECT_EQ(game.miceEaten(), 31);
    EXPECT_EQ(game.levelIndex(), 0);
}

// New game set-up resets the session, loads the first level and heads right; a session reset
// leaves the board, the heading and the mouse request alone.
TEST_F(GameTest, NewGameSetupAndResetSession) {
    test::GameBuilder(game)
        .score(ScoreValue::fromWhole(700))
        .miceEaten(3)
        .mouseTarget(5)
        .levelIndex(4)
        .multiLevel(false)
        .heading(Heading::Top)
        .applyTo(game);
    const LevelRec level = game.NewGameSetup();
    EXPECT_EQ(level.Name, "Black Land");
    EXPECT_EQ(game.grid(), level.Grid);
    EXPECT_EQ(game.heading(), Heading::Right);
    EXPECT_EQ(game.score(), ScoreValue{});
    EXPECT_EQ(game.miceEaten(), 0);
    EXPECT_EQ(game.mouseTarget(), 20);
    EXPECT_EQ(game.levelIndex(), 0);
    EXPECT_TRUE(game.multiLevel());

    test::GameBuilder(game)
        .cell(0, 0, Cell::Mouse)
        .heading(Heading::Left)
        .needMouse(true)
        .applyTo(game);
    game.ResetSession();
    EXPECT_EQ(game.grid()(0, 0), Cell::Mouse);
    EXPECT_EQ(game.heading(), Heading::Left);
    EXPECT_TRUE(game.needMouse());
}

// New Game sets up as at start-up and asks for the first mouse; the first level brings its speed.
TEST_F(GameTest, NewGameWantsAMouseOnTheFirstLevel) {
    EXPECT_EQ(game.interval(), Game::StartInterval);
    test::GameBuilder(game)
        .score(ScoreValue::fromWhole(900))
        .levelIndex(5)
        .multiLevel(false)
        .applyTo(game);
    game.newGame();
    EXPECT_TRUE(game.needMouse());
    EXPECT_EQ(game.levelIndex(), 0);
    EXPECT_EQ(game.score(), ScoreValue{});
    EXPECT_TRUE(game.multiLevel());
    EXPECT_EQ(game.heading(), Heading::Right);
    EXPECT_EQ(game.grid(), test::levelTable().GetLevel(0).Grid);
    EXPECT_EQ(game.level(), test::levelTable().GetLevel(0));
    EXPECT_EQ(game.interval(), 200);
}

// Restart Level replays the current level from its start layout with the whole score given up;
// the mode and the target stay as the options left them.
TEST_F(GameTest, RestartLevelReplaysTheCurrentLevel) {
    newGameOnLevel(3);
    game.MoveStep();
    test::GameBuilder(game)
        .score(ScoreValue::fromWhole(700))
        .miceEaten(4)
        .mouseTarget(10)
        .heading(Heading::Top)
        .needMouse(false)
        .applyTo(game);
    game.RestartLevel();
    EXPECT_EQ(game.levelIndex(), 3);
    EXPECT_EQ(game.grid(), test::levelTable().GetLevel(3).Grid);
    EXPECT_EQ(game.level().Name, test::levelTable().GetLevel(3).Name);
    EXPECT_EQ(game.score(), ScoreValue{});
    EXPECT_EQ(game.miceEaten(), 0);
    EXPECT_EQ(game.heading(), Heading::Right);
    EXPECT_TRUE(game.needMouse());
    EXPECT_EQ(game.mouseTarget(), 10);
    EXPECT_TRUE(game.multiLevel());
    EXPECT_EQ(game.interval(), test::levelTable().GetLevel(3).Speed);
}

// Restart Level in simple mode keeps the chosen speed instead of the level's own.
TEST_F(GameTest, RestartLevelInSimpleModeKeepsTheChosenSpeed) {
    game.NewGameSetup();
    EXPECT_EQ(game.apply(Options{false, 20, 4}), 48);
    game.RestartLevel();
    EXPECT_FALSE(game.multiLevel());
    EXPECT_EQ(game.interval(), 48);
}

struct ApplyCase {
    const char* name;
    Options options;
    bool multiLevel;
    std::int16_t target;
    int interval;
};

class ApplyTest : public GameTest, public ::testing::WithParamInterface<ApplyCase> {};

// On the first level (200 ms, target 20), multi-level options set only the target and simple
// options only the interval: 240 ms divided by the speed position plus one.
TEST_P(ApplyTest, SetsTheModeAndWhatTheModeUses) {
    const ApplyCase& c = GetParam();
    game.NewGameSetup();
    EXPECT_EQ(game.apply(c.options), c.interval);
    EXPECT_EQ(game.interval(), c.interval);
    EXPECT_EQ(game.multiLevel(), c.multiLevel);
    EXPECT_EQ(game.mouseTarget(), c.target);
    EXPECT_EQ(game.grid(), test::levelTable().GetLevel(0).Grid);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ApplyTest,
    ::testing::Values(ApplyCase{"Defaults", Options{}, true, 20, 200},
                      ApplyCase{"FiveMice", Options{true, 5, 2}, true, 5, 200},
                      ApplyCase{"FifteenMiceSpeedIgnored", Options{true, 15, 4}, true, 15, 200},
                      ApplyCase{"VerySlow", Options{false, 20, 0}, false, 20, 240},
                      ApplyCase{"Slow", Options{false, 20, 1}, false, 20, 120},
                      ApplyCase{"Medium", Options{false, 20, 2}, false, 20, 80},
                      ApplyCase{"FastMiceIgnored", Options{false, 5, 3}, false, 20, 60},
                      ApplyCase{"VeryFast", Options{false, 20, 4}, false, 20, 48}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

// Switching back to multi-level mode keeps the simple interval until a level loads; the next
// level then brings its own speed.
TEST_F(GameTest, MultiLevelKeepsTheIntervalUntilTheNextLevel) {
    game.NewGameSetup();
    game.apply(Options{false, 20, 3});
    EXPECT_EQ(game.apply(Options{true, 5, 2}), 60);
    test::GameBuilder(game).miceEaten(5).applyTo(game);
    EXPECT_EQ(game.MoveStep().outcome, StepOutcome::LevelCompleted);
    EXPECT_EQ(game.level(), test::levelTable().GetLevel(1));
    EXPECT_EQ(game.interval(), test::levelTable().GetLevel(1).Speed);
}

// Simple mode's interval is 240 ms divided by the speed position plus one.
TEST(GameIntervals, SimpleSpeeds) {
    const int expected[] = {240, 120, 80, 60, 48};
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(Game::simpleInterval(index), expected[index]) << index;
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

// RandomUpTo as it was first written, with unchecked conversions. For the board's two bounds
// every conversion is in range, and the checked RandomUpTo must give exactly these results.
std::int16_t uncheckedRandomUpTo(float r, std::int32_t n) {
    const auto span = static_cast<std::int16_t>(std::nearbyint(static_cast<double>(n) + 0.9));
    auto value = static_cast<std::int16_t>(std::trunc(static_cast<double>(r) * span));
    if (value >= span)
        value = static_cast<std::int16_t>(span - 1);
    if (value < 0)
        value = 0;
    return value;
}

// Hands out every draw the generator can make, k / 2^24 for k = 0, 1, 2, ... in turn.
class EveryDraw final : public RandomSource {
public:
    void reseed(float) override {}
    float draw() override { return static_cast<float>(next++) * 0x1.0p-24f; }
    std::uint32_t next = 0;
};

// Column and row draws give the same numbers as the unchecked formula for every draw the
// generator can make.
TEST(GameRandom, BoardBoundsMatchTheUncheckedFormulaForEveryDraw) {
    test::FixedClock clock;
    for (const std::int32_t n : {Grid::Columns - 1, Grid::Rows - 1}) {
        EveryDraw random;
        Game game{random, clock};
        int mismatches = 0;
        for (std::uint32_t k = 0; k < (1u << 24); ++k) {
            const float r = static_cast<float>(k) * 0x1.0p-24f;
            mismatches += game.RandomUpTo(n) != uncheckedRandomUpTo(r, n);
        }
        EXPECT_EQ(mismatches, 0) << "bound " << n;
    }
}

// Over many seeds and clock readings the game's own sequence of column and row draws is the one
// the unchecked formula gives on the same generator.
TEST(GameRandom, BoardBoundsMatchTheUncheckedFormulaOverManySeeds) {
    test::FixedClock clock;
    for (std::uint64_t seed = 0; seed < 1000; ++seed) {
        FoldingGenerator random(seed);
        FoldingGenerator twin(seed);
        Game game{random, clock};
        for (int draw = 0; draw < 200; ++draw) {
            clock.seconds = static_cast<double>(seed) * 86.4 + draw * 0.015625;
            const std::int32_t n = draw % 2 == 0 ? Grid::Columns - 1 : Grid::Rows - 1;
            twin.reseed(static_cast<float>(clock.seconds));
            const std::int16_t expected = uncheckedRandomUpTo(twin.draw(), n);
            ASSERT_EQ(game.RandomUpTo(n), expected) << "seed " << seed << ", draw " << draw;
        }
    }
}

// Any bound is safe: one beyond the 16-bit range is held at its edge, one below zero gives 0.
TEST(GameRandom, AnyBoundStaysInTheSixteenBitRange) {
    constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();
    const struct {
        std::int32_t n;
        float draw;
        std::int16_t expected;
    } cases[] = {
        {40'000, 0.0f, 0},
        {40'000, 0.5f, 16'383},
        {40'000, 0.999'999f, 32'766},
        {32'766, 0.999'999f, 32'766},
        {32'767, 0.999'999f, 32'766},
        {Highest, 0.5f, 16'383},
        {0, 0.5f, 0},
        {-1, 0.5f, 0},
        {-2, 0.5f, 0},
        {-40'000, 0.5f, 0},
        {Lowest, 0.999'999f, 0},
    };
    for (const auto& c : cases) {
        test::FixedClock clock;
        test::ScriptedRandom random({c.draw});
        Game game{random, clock};
        EXPECT_EQ(game.RandomUpTo(c.n), c.expected) << c.n << " with draw " << c.draw;
    }
}

// A source that breaks its promise with a value no float-to-integer conversion can hold still
// yields a cell on the board.
TEST(GameRandom, UnrepresentableDrawStaysInRange) {
    const struct {
        float draw;
        std::int16_t expected;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 33},
        {-std::numeric_limits<float>::infinity(), 0},
        {1e30f, 33},
        {-1e30f, 0},
    };
    for (const auto& c : cases) {
        test::FixedClock clock;
        test::ScriptedRandom random({c.draw});
        Game game{random, clock};
        EXPECT_EQ(game.RandomUpTo(33), c.expected) << c.draw;
    }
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
    test::GameBuilder(game).cell(0, 0, Cell::Head).needMouse(true).applyTo(game);
    EXPECT_EQ(game.PlaceMouse(), PlaceOutcome::Placed);
    EXPECT_EQ(game.grid()(5, 7), Cell::Mouse);
    EXPECT_EQ(game.grid()(0, 0), Cell::Head);
    EXPECT_FALSE(game.needMouse());
    EXPECT_EQ(random.reseeds, 4);
}

// With one empty cell left, the mouse lands on exactly that cell.
TEST(GamePlacement, FindsTheOneEmptyCell) {
    test::FixedClock clock;
    FoldingGenerator random;
    Game game{random, clock};
    Grid full;
    full.fill(5);
    full(21, 13) = Cell::Empty;
    test::GameBuilder(game).board(full).applyTo(game);
    EXPECT_EQ(game.PlaceMouse(), PlaceOutcome::Placed);
    EXPECT_EQ(game.grid()(21, 13), Cell::Mouse);
    EXPECT_EQ(countNonEmpty(game.grid()), Grid::Cells);
}

// A board without an empty cell gets no mouse, and the search ends.
TEST(GamePlacement, FullBoardPlacesNothing) {
    test::FixedClock clock;
    FoldingGenerator random;
    Game game{random, clock};
    Grid mines;
    mines.fill(Cell::MineT2);
    test::GameBuilder(game).board(mines).needMouse(true).applyTo(game);
    const Grid before = game.grid();
    EXPECT_EQ(game.PlaceMouse(), PlaceOutcome::NoEmptyCell);
    EXPECT_EQ(game.grid(), before);
    EXPECT_FALSE(game.needMouse());
}

// A source stuck on an occupied cell cannot hang the game: an empty cell is still used.
TEST(GamePlacement, StuckSourceStillPlaces) {
    test::FixedClock clock;
    test::ScriptedRandom random({0.0f});
    Game game{random, clock};
    test::GameBuilder(game).cell(0, 0, Cell::Head).applyTo(game);
    EXPECT_EQ(game.PlaceMouse(), PlaceOutcome::Placed);
    EXPECT_EQ(game.grid()(0, 1), Cell::Mouse);
}

// Every empty cell can be chosen: repeated placements on a level board reach all of them and
// never touch the wiggan or a mine.
TEST(GamePlacement, EveryEmptyCellIsReachable) {
    test::FixedClock clock;
    FoldingGenerator random(7);
    Game game{random, clock};
    game.NewGameSetup();
    test::GameBuilder(game).levelIndex(4).applyTo(game);
    const Grid start = game.LoadLevel().Grid;
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 20'000; ++i) {
        test::GameBuilder(game).board(start).applyTo(game);
        ASSERT_EQ(game.PlaceMouse(), PlaceOutcome::Placed);
        for (int x = 0; x < Grid::Columns; ++x)
            for (int y = 0; y < Grid::Rows; ++y)
                if (game.grid()(x, y) == Cell::Mouse) {
                    ASSERT_EQ(start(x, y), Cell::Empty);
                    seen.insert({x, y});
                }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), Grid::Cells - countNonEmpty(start));
}

} // namespace
} // namespace wiggan
