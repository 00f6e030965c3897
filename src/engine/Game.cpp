// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/Game.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace wiggan {

namespace {

// Converting a value out of range is undefined: held at the range's edges instead, a NaN gives 0.
std::int16_t toInt16(double value) {
    if (std::isnan(value))
        return 0;
    if (value <= std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (value >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(value);
}

} // namespace

void Game::ResetSession() {
    state_.score = ScoreValue{};
    state_.miceEaten = 0;
    state_.mouseTarget = DefaultMouseTarget;
    state_.levelIndex = 0;
    state_.multiLevel = true;
}

LevelRec Game::NewGameSetup() {
    ResetSession();
    levels_.CreateLevels();
    LevelRec level = LoadLevel();
    state_.heading = Heading::Right;
    return level;
}

LevelRec Game::LoadLevel() {
    LevelRec level = levels_.GetLevel(state_.levelIndex);
    state_.grid = level.Grid;
    // In simple mode the speed chosen in the options stays.
    if (state_.multiLevel)
        interval_ = level.Speed;
    return level;
}

void Game::newGame() {
    NewGameSetup();
    state_.needMouse = true;
}

void Game::RestartLevel() {
    state_.score = ScoreValue{};
    state_.miceEaten = 0;
    LoadLevel();
    state_.heading = Heading::Right;
    state_.needMouse = true;
}

int Game::apply(const Options& options) {
    state_.multiLevel = options.multiLevel;
    if (state_.multiLevel)
        state_.mouseTarget = options.micePerLevel;
    else
        interval_ = simpleInterval(options.speedIndex);
    return interval_;
}

StepResult Game::MoveStep() {
    Grid& grid = state_.grid;
    // Column by column, top to bottom: the first 1 is the head.
    int x = 0;
    int y = 0;
    const bool found = [&] {
        for (x = 0; x < Grid::Columns; ++x)
            for (y = 0; y < Grid::Rows; ++y)
                if (grid(x, y) == Cell::Head)
                    return true;
        return false;
    }();

    StepResult result;
    // A loaded level always has a head; a board without one can only fail, never index past it.
    if (!found) {
        result.outcome = StepOutcome::Failed;
        return result;
    }
    int tx = x;
    int ty = y;
    bool atBorder = false;
    switch (state_.heading) {
    case Heading::Right:
        atBorder = x == Grid::Columns - 1;
        ++tx;
        break;
    case Heading::Left:
        atBorder = x == 0;
        --tx;
        break;
    case Heading::Top:
        atBorder = y == 0;
        --ty;
        break;
    case Heading::Button:
        atBorder = y == Grid::Rows - 1;
        ++ty;
        break;
    }
    if (atBorder) {
        result.outcome = StepOutcome::Failed;
        return result;
    }

    // Eating is tested before the collision; a mouse is never above 0, so eating never kills.
    if (grid(tx, ty) == Cell::Mouse) {
        result.ateMouse = true;
        state_.score += MousePoints;
        state_.needMouse = true;
        ++state_.miceEaten;
    }
    // The tail counts too: it is still there until the body ages.
    if (grid(tx, ty) > 0) {
        result.outcome = StepOutcome::Failed;
        return result;
    }

    grid(tx, ty) = Cell::Head;
    grid(x, y) = Cell::Neck;
    AgeBody(!result.ateMouse);

    if (!state_.multiLevel || state_.miceEaten < state_.mouseTarget)
        return result;
    // Every completed level asks for a mouse, also when a lowered target was reached without
    // eating: the next board would otherwise never get one and could never be finished.
    state_.needMouse = true;
    if (state_.levelIndex == LastLevel) {
        result.outcome = StepOutcome::Won;
        return result;
    }
    state_.heading = Heading::Right;
    ++state_.levelIndex;
    LoadLevel();
    state_.miceEaten = 0;
    result.outcome = StepOutcome::LevelCompleted;
    return result;
}

void Game::AgeBody(bool DropTail) {
    if (DropTail)
        RemoveTail();
    Grid& grid = state_.grid;
    for (int x = 0; x < Grid::Columns; ++x)
        for (int y = 0; y < Grid::Rows; ++y) {
            std::int32_t& cell = grid(x, y);
            if (cell > Cell::Head && !Cell::isMine(cell))
                ++cell;
        }
}

void Game::RemoveTail() {
    Grid& grid = state_.grid;
    // Strictly greater: among equal ages the first in scan order is the tail.
    std::int32_t maximum = 0;
    int tailX = 0;
    int tailY = 0;
    for (int x = 0; x < Grid::Columns; ++x)
        for (int y = 0; y < Grid::Rows; ++y) {
            const std::int32_t cell = grid(x, y);
            if (!Cell::isMine(cell) && cell > maximum) {
                maximum = cell;
                tailX = x;
                tailY = y;
            }
        }
    grid(tailX, tailY) = Cell::Empty;
}

std::int16_t Game::RandomUpTo(std::int32_t n) {
    random_.reseed(static_cast<float>(clock_.secondsSinceMidnight()));
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    const int span = toInt16(std::nearbyint(static_cast<double>(n) + 0.9));
    const float r = random_.draw();
    const int value = toInt16(std::trunc(static_cast<double>(r) * span));
    // A source that breaks its [0, 1) promise must not push a mouse off the board.
    return static_cast<std::int16_t>(std::max(std::min(value, span - 1), 0));
}

std::optional<std::pair<int, int>> Game::firstEmptyCell() const {
    const Grid& grid = state_.grid;
    for (int x = 0; x < Grid::Columns; ++x)
        for (int y = 0; y < Grid::Rows; ++y)
            if (grid(x, y) == Cell::Empty)
                return std::pair{x, y};
    return std::nullopt;
}

PlaceOutcome Game::PlaceMouse() {
    state_.needMouse = false;
    Grid& grid = state_.grid;
    // Without an empty cell the draws could never stop; the board then simply has no mouse.
    const auto fallback = firstEmptyCell();
    if (!fallback)
        return PlaceOutcome::NoEmptyCell;

    // A sound generator finds even the last empty cell in about 680 draws; the cap only guards
    // against a source stuck on occupied cells.
    constexpr int MaxDraws = 1 << 20;
    for (int draw = 0; draw < MaxDraws; ++draw) {
        const int x = RandomUpTo(Grid::Columns - 1);
        const int y = RandomUpTo(Grid::Rows - 1);
        if (grid(x, y) == Cell::Empty) {
            grid(x, y) = Cell::Mouse;
            return PlaceOutcome::Placed;
        }
    }
    grid(fallback->first, fallback->second) = Cell::Mouse;
    return PlaceOutcome::Placed;
}

int Game::simpleInterval(int speedIndex) {
    return static_cast<int>(std::lround(240.0 / (speedIndex + 1)));
}

} // namespace wiggan
