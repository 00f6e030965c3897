// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The eight fixed levels of multi-level play.
#pragma once

#include "engine/Types.h"

#include <array>
#include <cstdint>
#include <string>

namespace wiggan {

struct LevelRec {
    std::string Name;
    std::int16_t Speed = 0; // step interval in milliseconds
    Rgb BackColor;
    ::wiggan::Grid Grid;
    bool operator==(const LevelRec&) const = default;
};

class basCreateLevel {
public:
    static constexpr std::int32_t LevelCount = 8;

    // Rebuilds the whole table; every call writes the same content.
    void CreateLevels();
    // An independent copy of one level; throws std::out_of_range outside 0 to 7.
    LevelRec GetLevel(std::int32_t index) const;

private:
    std::array<LevelRec, LevelCount> Levels;
};

} // namespace wiggan
