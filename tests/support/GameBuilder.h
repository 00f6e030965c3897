// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A game's state fields, from a game's or a new window's, changed as a case needs:
// GameBuilder(game).miceEaten(20).applyTo(game).
#pragma once

#include "engine/Game.h"
#include "engine/Types.h"
#include "engine/basCreateLevel.h"

#include <cstdint>

namespace wiggan::test {

// Setters edit a private copy of the state, begun from defaults or from a game, and return the
// builder so that calls can be chained. No Game changes until applyTo hands the whole state to
// restore, which overwrites whatever the game did since the copy was taken. Fields are set one by
// one and none is derived from another: miceEaten(20) leaves score and levelIndex as they were.
class GameBuilder {
public:
    GameBuilder() = default;
    explicit GameBuilder(const Game& game) : state_(game.state()) {}

    GameBuilder& board(const Grid& grid) {
        state_.grid = grid;
        return *this;
    }
    // Call this after board(), which replaces the whole grid and with it any cell set before.
    GameBuilder& cell(int x, int y, std::int32_t code) {
        state_.grid(x, y) = code;
        return *this;
    }
    GameBuilder& heading(Heading heading) {
        state_.heading = heading;
        return *this;
    }
    GameBuilder& score(ScoreValue score) {
        state_.score = score;
        return *this;
    }
    GameBuilder& multiLevel(bool multiLevel) {
        state_.multiLevel = multiLevel;
        return *this;
    }
    GameBuilder& levelIndex(std::int32_t index) {
        state_.levelIndex = index;
        return *this;
    }
    GameBuilder& mouseTarget(std::int16_t target) {
        state_.mouseTarget = target;
        return *this;
    }
    GameBuilder& needMouse(bool needMouse) {
        state_.needMouse = needMouse;
        return *this;
    }
    GameBuilder& miceEaten(std::int32_t eaten) {
        state_.miceEaten = eaten;
        return *this;
    }

    const GameState& state() const { return state_; }
    void applyTo(Game& game) const { game.restore(state_); }

private:
    GameState state_;
};

// The level table as every game builds it.
inline const basCreateLevel& levelTable() {
    // Built on the first call and shared from then on.
    static const basCreateLevel table = [] {
        basCreateLevel levels;
        levels.CreateLevels();
        return levels;
    }();
    return table;
}

} // namespace wiggan::test
