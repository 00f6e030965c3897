// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game: board, state fields, the step rule and the rules of the game flow. The window owns
// the timer and the widgets; a step tells it what happened and the window decides what to show.
#pragma once

#include "engine/Random.h"
#include "engine/Types.h"
#include "engine/basCreateLevel.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace wiggan {

enum class StepOutcome : std::uint8_t {
    Moved,          // the wiggan moved one cell (and may have eaten)
    Failed,         // border, own body or mine ahead: the board is unchanged
    Won,            // the last level is complete
    LevelCompleted, // the next level is loaded and waits for the player
};

struct StepResult {
    StepOutcome outcome = StepOutcome::Moved;
    bool ateMouse = false; // a tally icon is due for mouse number MiceEaten - 1
    bool operator==(const StepResult&) const = default;
};

enum class PlaceOutcome : std::uint8_t { Placed, NoEmptyCell };

inline constexpr ScoreValue MousePoints = ScoreValue::fromWhole(100);

// The state fields of a game, with the values a new window starts from.
struct GameState {
    Grid grid;
    Heading heading = Heading::Right;
    ScoreValue score;
    bool multiLevel = true;
    std::int32_t levelIndex = 0;
    std::int16_t mouseTarget = DefaultMouseTarget;
    bool needMouse = false;
    std::int32_t miceEaten = 0;
    bool operator==(const GameState&) const = default;
};

class Game {
public:
    static constexpr std::int32_t LastLevel = basCreateLevel::LevelCount - 1;
    // The step interval before the first level sets one.
    static constexpr int StartInterval = 100;

    Game(RandomSource& random, const Clock& clock) : random_(random), clock_(clock) {}

    // Only the step rule and the operations below write them; restore replaces them whole.
    const GameState& state() const { return state_; }
    const Grid& grid() const { return state_.grid; }
    Heading heading() const { return state_.heading; }
    ScoreValue score() const { return state_.score; }
    bool multiLevel() const { return state_.multiLevel; }
    std::int32_t levelIndex() const { return state_.levelIndex; }
    std::int16_t mouseTarget() const { return state_.mouseTarget; }
    bool needMouse() const { return state_.needMouse; }
    std::int32_t miceEaten() const { return state_.miceEaten; }

    // Takes over the given state fields whole; the level table and the step interval stay.
    void restore(const GameState& state) { state_ = state; }

    void ResetSession();
    // Reset, rebuild the levels, load the first one, head right. Returns the loaded level.
    LevelRec NewGameSetup();
    // The level's start layout on the board; in multi-level mode its speed becomes the interval.
    LevelRec LoadLevel();

    // New Game: set up as at start-up and ask for the first mouse.
    void newGame();
    // Restart Level, after the options: the level from its start heading right, score and count
    // 0, a mouse wanted. The whole score goes, not only this level's.
    void RestartLevel();
    // Returns the step interval from now on. Multi-level mode changes only the target (the
    // interval waits for the next level); simple mode only the interval.
    int apply(const Options& options);
    // Turns the heading of the next step; nothing compares it with the direction of travel.
    void steer(Heading heading) { state_.heading = heading; }

    // The level being played, as the level table holds it.
    LevelRec level() const { return levels_.GetLevel(state_.levelIndex); }
    // Milliseconds between two steps.
    int interval() const { return interval_; }

    StepResult MoveStep();

    // A whole number from 0 to n, each equally likely. Every bound from 32766 up gives 0 to
    // 32766, the most a 16-bit span holds; a bound below 0 gives 0.
    std::int16_t RandomUpTo(std::int32_t n);
    // Puts one mouse on a random empty cell and clears NeedMouse. A full board gets no mouse.
    PlaceOutcome PlaceMouse();

    // Step interval of simple mode for a speed list position (0 "Very Slow" to 4 "Very Fast").
    static int simpleInterval(int speedIndex);

private:
    void AgeBody(bool DropTail);
    void RemoveTail();
    std::optional<std::pair<int, int>> firstEmptyCell() const;

    GameState state_;
    basCreateLevel levels_;
    int interval_ = StartInterval;
    RandomSource& random_;
    const Clock& clock_;
};

} // namespace wiggan
