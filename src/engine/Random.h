// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The random source and the clock of mouse placement, injected so that tests fix either one.
#pragma once

#include <cstdint>

namespace wiggan {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double secondsSinceMidnight() const = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Folds a clock reading into the generator; every draw is preceded by one.
    virtual void reseed(float seconds) = 0;
    // Uniform in [0, 1).
    virtual float draw() = 0;
};

// splitmix64, a reseed mixing the reading into its state: draws within one reading still differ.
class FoldingGenerator final : public RandomSource {
public:
    explicit FoldingGenerator(std::uint64_t state = 0x5eed'0f'5a1'7a11ULL) : state_(state) {}
    void reseed(float seconds) override;
    float draw() override;

private:
    std::uint64_t next();
    std::uint64_t state_;
};

} // namespace wiggan
