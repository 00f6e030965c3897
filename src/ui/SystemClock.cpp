// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SystemClock.h"

namespace wiggan {

namespace {

double toSeconds(const timespec& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

} // namespace

SystemClock::SystemClock() {
    // The coarse clock is the time of the kernel's last tick, every 4 ms at 250 Hz, and a read
    // costs a quarter of a precise one; a full board reads the clock about 1,400 times per
    // placement. The engine keeps a reading as a float, which from 4:33 in the morning on
    // cannot tell apart times closer than 2 to 8 ms anyway. A mouse is placed at most once per
    // step, and steps lie 48 ms or more apart, so every placement still folds a reading of its
    // own into the generator.
    timespec step{};
    if (clock_getres(CLOCK_REALTIME_COARSE, &step) == 0 && toSeconds(step) <= CoarseStepLimit) {
        id_ = CLOCK_REALTIME_COARSE;
        resolution_ = toSeconds(step);
    } else if (clock_getres(CLOCK_REALTIME, &step) == 0) {
        resolution_ = toSeconds(step);
    }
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
