// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/Random.h"

#include <bit>

namespace wiggan {

std::uint64_t FoldingGenerator::next() {
    state_ += 0x9e37'79b9'7f4a'7c15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58'476d'1ce4'e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d0'49bb'1331'11ebULL;
    return z ^ (z >> 31);
}

void FoldingGenerator::reseed(float seconds) {
    state_ ^= std::bit_cast<std::uint32_t>(seconds);
    next();
}

float FoldingGenerator::draw() {
    // 24 bits fill a float's mantissa exactly, so the result stays below 1.
    return static_cast<float>(next() >> 40) * 0x1.0p-24f;
}

} // namespace wiggan
