// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/Types.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>

namespace wiggan {
namespace {

// A score shows as plain decimal digits of its value: no grouping, no fraction when whole.
TEST(ScoreValueText, PlainDigits) {
    const struct {
        std::int64_t raw;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1'000'000, "100"},
        {15'000'000, "1500"},
        {23'000'000, "2300"},
        {9'999'999'999'990'000, "999999999999"},
        {-10'000, "-1"},
        {12'345, "1.2345"},
        {5'000, "0.5"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScoreValue::fromRaw(c.raw).toText(), c.text) << c.raw;
}

// Scores add up on the whole fixed-point value, fractions included.
TEST(ScoreValueText, AddsOnTheStoredInteger) {
    ScoreValue score = ScoreValue::fromWhole(2200);
    score += ScoreValue::fromWhole(100);
    EXPECT_EQ(score, ScoreValue::fromWhole(2300));
    EXPECT_EQ((ScoreValue::fromRaw(5'000) + ScoreValue::fromRaw(12'345)).raw, 17'345);
}

// The board's cell order runs down each column before the next: the index every per-cell
// table in the board's order uses.
TEST(GridCells, IndexRunsDownEachColumn) {
    const struct {
        int x;
        int y;
        std::size_t index;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 19, 19}, {1, 0, 20}, {33, 0, 660}, {33, 19, 679}};
    for (const auto& c : cases)
        EXPECT_EQ(Grid::index(c.x, c.y), c.index) << c.x << "," << c.y;
}

} // namespace
} // namespace wiggan
