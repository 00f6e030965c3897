// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real clock that mouse placement reseeds from.
#pragma once

#include "engine/Random.h"

#include <cstdint>
#include <ctime>
#include <optional>

namespace wiggan {

// The kernel clock the readings come from: the coarse one where its step (clock_getres's answer,
// in seconds) is at most SystemClock::CoarseStepLimit, else the precise one.
clockid_t readingClock(std::optional<double> coarseStep);

class SystemClock final : public Clock {
public:
    // The coarse clock steps this much at most (10 ms is a kernel ticking at 100 Hz); a kernel
    // whose coarse clock is slower gets the precise one.
    static constexpr double CoarseStepLimit = 0.010;

    SystemClock();

    // The local time of the current whole second is worked out once per second; a full board
    // reads the clock about 1,400 times in one placement.
    double secondsSinceMidnight() const override;

private:
    clockid_t id_ = CLOCK_REALTIME;
    mutable std::int64_t second_ = INT64_MIN; // seconds since the epoch of the cached second
    mutable double secondOfDay_ = 0;          // its seconds since local midnight
};

} // namespace wiggan
