// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real clock that mouse placement reseeds from.
#pragma once

#include "engine/Random.h"

#include <cstdint>
#include <ctime>
#include <optional>

namespace wiggan {

// The coarse clock where its step (clock_getres, in seconds) is at most CoarseStepLimit.
clockid_t readingClock(std::optional<double> coarseStep);

class SystemClock final : public Clock {
public:
    // 10 ms is a kernel ticking at 100 Hz; a slower coarse clock gets the precise one.
    static constexpr double CoarseStepLimit = 0.010;

    SystemClock();

    // Local time once per second: a full board reads the clock about 1,400 times per placement.
    double secondsSinceMidnight() const override;

private:
    clockid_t id_ = CLOCK_REALTIME;
    mutable std::int64_t second_ = INT64_MIN; // seconds since the epoch of the cached second
    mutable double secondOfDay_ = 0;          // its seconds since local midnight
};

} // namespace wiggan
