// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A clock and random sources that tests control.
#pragma once

#include "engine/Random.h"

#include <cstddef>
#include <vector>

namespace wiggan::test {

class FixedClock final : public Clock {
public:
    FixedClock() = default;
    explicit FixedClock(double at) : seconds(at) {}

    double secondsSinceMidnight() const override { return seconds; }

    double seconds = 43'200.25;
};

// Replays a list of draws in [0, 1), cycling; counts reseeds.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<float> draws) : draws_(std::move(draws)) {}
    void reseed(float seconds) override {
        ++reseeds;
        lastSeed = seconds;
    }
    float draw() override { return draws_[next_++ % draws_.size()]; }

    int reseeds = 0;
    float lastSeed = 0;

private:
    std::vector<float> draws_;
    std::size_t next_ = 0;
};

// draw that lands RandomUpTo(n) on value v: the middle of its slot.
inline float drawFor(int value, int span) {
    return (static_cast<float>(value) + 0.5f) / static_cast<float>(span);
}

} // namespace wiggan::test
