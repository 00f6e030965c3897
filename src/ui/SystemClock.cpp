// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SystemClock.h"

namespace wiggan {

namespace {

double toSeconds(const timespec& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

} // namespace

clockid_t readingClock(std::optional<double> coarseStep) {
    // A coarse read costs a quarter of a precise one. Steps lie 48 ms or more apart, so each
    // placement still gets a reading of its own.
    return coarseStep && *coarseStep <= SystemClock::CoarseStepLimit ? CLOCK_REALTIME_COARSE
                                                                     : CLOCK_REALTIME;
}

SystemClock::SystemClock() {
    timespec step{};
    id_ = readingClock(clock_getres(CLOCK_REALTIME_COARSE, &step) == 0
                           ? std::optional<double>(toSeconds(step))
                           : std::nullopt);
}

double SystemClock::secondsSinceMidnight() const {
    timespec now{};
    clock_gettime(id_, &now);
    // Local time changes its offset only at whole seconds, so one conversion serves the second.
    if (now.tv_sec != second_) {
        const std::time_t seconds = now.tv_sec;
        std::tm local{};
        localtime_r(&seconds, &local);
        secondOfDay_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
        second_ = now.tv_sec;
    }
    return secondOfDay_ + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace wiggan
