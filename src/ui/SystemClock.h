// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real clock that mouse placement reseeds from.
#pragma once

#include "engine/random.h"

#include <cstdint>

namespace wiggan {

class SystemClock final : public Clock {
public:
    // The local time of the current whole second is worked out once per second; a full board
    // reads the clock a thousand times in one placement.
    double SecondsSinceMidnight() const override;

private:
    mutable std::int64_t second_ = INT64_MIN; // seconds since the epoch of the cached second
    mutable double secondOfDay_ = 0;          // its seconds since local midnight
};

} // namespace wiggan
