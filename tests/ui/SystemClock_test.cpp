// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SystemClock.h"

#include <gtest/gtest.h>

#include <ctime>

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
    const SystemClock clock;
    timespec step{};
    ASSERT_EQ(clock_getres(CLOCK_REALTIME_COARSE, &step), 0);
    const double coarseStep =
        static_cast<double>(step.tv_sec) + static_cast<double>(step.tv_nsec) / 1e9;
    EXPECT_EQ(clock.coarse(), coarseStep <= SystemClock::CoarseStepLimit);
    if (clock.coarse()) {
        EXPECT_DOUBLE_EQ(clock.resolution(), coarseStep);
    }
    EXPECT_GT(clock.resolution(), 0.0);
    EXPECT_LE(clock.resolution(), SystemClock::CoarseStepLimit);
}

// Every reading is the local time of day, behind the precise clock by no more than the
// clock's step (with room for a late kernel tick), and readings never run backwards.
TEST(SystemClockTest, ReadsTheLocalTimeOfDayAndNeverRunsBackwards) {
    const SystemClock clock;
    const double allowedLag = clock.resolution() + 0.050;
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
