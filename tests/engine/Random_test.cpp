// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace wiggan {
namespace {

// Draws stay in [0, 1) and a reseed with the same reading does not restart the sequence.
TEST(FoldingGeneratorTest, SameReadingStillVaries) {
    FoldingGenerator generator;
    std::set<float> seen;
    for (int i = 0; i < 1000; ++i) {
        generator.reseed(100.5f);
        const float r = generator.draw();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        seen.insert(r);
    }
    EXPECT_GT(seen.size(), 990u);
}

// Two generators fed the same readings from the same state draw the same numbers.
TEST(FoldingGeneratorTest, Repeatable) {
    FoldingGenerator a(9);
    FoldingGenerator b(9);
    for (int i = 0; i < 50; ++i) {
        a.reseed(static_cast<float>(i));
        b.reseed(static_cast<float>(i));
        EXPECT_EQ(a.draw(), b.draw());
    }
}

} // namespace
} // namespace wiggan
