// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A failure reporter that keeps what the store reports instead of showing it.
#pragma once

#include "scores/clsWigganScore.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace wiggan::test {

// Counts every failure and keeps its text, up to a limit for loops that report millions of times.
class RecordingReporter final : public ScoreFailureReporter {
public:
    RecordingReporter() = default;
    explicit RecordingReporter(std::size_t keep) : keep_(keep) {}

    void reportFailure(const std::string& description) override {
        ++count;
        if (messages.size() < keep_)
            messages.push_back(description);
    }

    std::vector<std::string> messages;
    long count = 0;

private:
    std::size_t keep_ = std::numeric_limits<std::size_t>::max();
};

} // namespace wiggan::test
