// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The value types that the engine, the score store and the window all hold: a score and a colour.
#pragma once

#include <cstdint>
#include <string>

namespace wiggan {

// Fixed point with four decimals: the stored integer is the value times 10,000, so one mouse
// (100 points) is 1,000,000. The score file stores the same integer.
struct ScoreValue {
    static constexpr std::int64_t Scale = 10'000;
    std::int64_t raw = 0;

    static constexpr ScoreValue fromRaw(std::int64_t raw) { return ScoreValue{raw}; }
    static constexpr ScoreValue fromWhole(std::int64_t whole) { return ScoreValue{whole * Scale}; }

    auto operator<=>(const ScoreValue&) const = default;
    constexpr ScoreValue& operator+=(ScoreValue other) {
        raw += other.raw;
        return *this;
    }
    friend constexpr ScoreValue operator+(ScoreValue a, ScoreValue b) { return a += b; }

    // Plain decimal digits, no grouping; a fraction is shown only when there is one.
    std::string toText() const {
        // Work on the magnitude as unsigned so that the lowest int64 has a text too.
        const bool negative = raw < 0;
        const std::uint64_t magnitude = negative
                                            ? std::uint64_t{0} - static_cast<std::uint64_t>(raw)
                                            : static_cast<std::uint64_t>(raw);
        std::string text = std::to_string(magnitude / Scale);
        const std::uint64_t fraction = magnitude % Scale;
        if (fraction != 0) {
            std::string digits = std::to_string(fraction);
            digits.insert(0, 4 - digits.size(), '0');
            while (digits.back() == '0')
                digits.pop_back();
            text += '.' + digits;
        }
        return negative ? '-' + text : text;
    }
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

} // namespace wiggan
