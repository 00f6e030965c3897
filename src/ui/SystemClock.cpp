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
    std::tm local{};
    localtime_r(&seconds, &local);
    const double fraction =
        duration<double>(now.time_since_epoch() -
                         duration_cast<std::chrono::seconds>(now.time_since_epoch()))
            .count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

} // namespace wiggan
