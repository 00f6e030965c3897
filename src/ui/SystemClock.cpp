// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SystemClock.h"

#include <chrono>
#include <ctime>

namespace wiggan {

double SystemClock::SecondsSinceMidnight() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Local time changes its offset only at whole seconds, so one conversion serves the second.
    if (seconds != second_) {
        std::tm local{};
        localtime_r(&seconds, &local);
        secondOfDay_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
        second_ = seconds;
    }
    const double fraction =
        duration<double>(now.time_since_epoch() -
                         duration_cast<std::chrono::seconds>(now.time_since_epoch()))
            .count();
    return secondOfDay_ + fraction;
}

} // namespace wiggan
