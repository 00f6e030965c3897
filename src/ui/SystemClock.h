// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real clock that mouse placement reseeds from.
#pragma once

#include "engine/random.h"

namespace wiggan {

class SystemClock final : public Clock {
public:
    double SecondsSinceMidnight() const override;
};

} // namespace wiggan
