// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SystemClock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace wiggan {
namespace {

// Seconds since local midnight from the precise clock, worked out in full on every call.
double preciseSecondsSinceMidnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::time_t seconds = now.tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
           static_cast<double>(now.tv_nsec) / 1e9;
}

// The clock takes the coarse kernel clock only where clock_getres says it steps finely enough
// for every placement to see a reading of its own.
TEST(SystemClockTest, TakesTheCoarseClockOnlyWhenItStepsFinelyEnough) {
    const struct {
        std::optional<double> step;
        clockid_t clock;
    } cases[] = {
        {0.001, CLOCK_REALTIME_COARSE},
        {0.004, CLOCK_REALTIME_COARSE},
        {SystemClock::CoarseStepLimit, CLOCK_REALTIME_COARSE},
        {0.020, CLOCK_REALTIME},
        {std::nullopt, CLOCK_REALTIME},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readingClock(c.step), c.clock) << c.step.value_or(-1);
}

// Every reading is the local time of day, behind the precise clock by no more than the
// clock's step (with room for a late kernel tick), and readings never run backwards.
TEST(SystemClockTest, ReadsTheLocalTimeOfDayAndNeverRunsBackwards) {
    const SystemClock clock;
    // The coarse clock lags by its step at most.
    const double allowedLag = SystemClock::CoarseStepLimit + 0.050;
    double previous = -1;
    for (int round = 0; round < 200'000; ++round) {
        const double before = preciseSecondsSinceMidnight();
        const double reading = clock.secondsSinceMidnight();
        const double after = preciseSecondsSinceMidnight();
        // Midnight starts the count again.
        if (after < before || reading < previous - 43'200) {
            previous = -1;
            continue;
        }
        ASSERT_GE(reading, 0.0);
        ASSERT_LT(reading, 86'400.0);
        ASSERT_LE(reading, after + 1e-6) << "round " << round;
        ASSERT_GE(reading, before - allowedLag) << "round " << round;
        ASSERT_GE(reading, previous) << "round " << round;
        previous = reading;
    }
}

} // namespace
} // namespace wiggan
