// The real clock that mouse placement reseeds from.
#pragma once

#include "engine/random.h"

namespace wiggan {

class SystemClock final : public Clock {
public:
    double SecondsSinceMidnight() const override;
};

} // namespace wiggan
