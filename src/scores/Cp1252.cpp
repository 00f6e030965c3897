// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/Cp1252.h"

#include <array>
#include <cstdint>

namespace wiggan::cp1252 {

namespace {

// Characters of the bytes 0x80 to 0x9F. The five bytes that Windows-1252 leaves undefined keep
// the C1 control of the same number, so that every byte survives a round trip through UTF-8.
constexpr std::array<char32_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

constexpr char32_t Bad = 0xFFFFFFFF;

char byteFor(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<char>(ch);
    for (std::size_t i = 0; i < High.size(); ++i) {
        if (High[i] == ch)
            return static_cast<char>(0x80 + i);
    }
    return Unmappable;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one well-formed UTF-8 sequence at `text[at]`, or returns Bad when the byte there does not
// start one (overlong forms, surrogates and code points past U+10FFFF included).
char32_t decodeOne(std::string_view text, std::size_t at, std::size_t& used) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    used = 1;
    if (lead < 0x80)
        return lead;

    std::size_t extra = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t ch = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        ch = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        ch = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        ch = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return Bad;
    }
    if (text.size() - at <= extra)
        return Bad;
    if (byte(1) < low || byte(1) > high)
        return Bad;
    for (std::size_t i = 1; i <= extra; ++i) {
        if (!isContinuation(byte(i)))
            return Bad;
        ch = (ch << 6) | (byte(i) & 0x3F);
    }
    used = extra + 1;
    return ch;
}

void appendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        // The code page holds nothing beyond the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

} // namespace

void encodeFixed(std::string_view utf8, char* out, std::size_t length) {
    std::size_t written = 0;
    for (std::size_t at = 0; at < utf8.size() && written < length;) {
        std::size_t used = 1;
        const char32_t ch = decodeOne(utf8, at, used);
        out[written++] = ch == Bad ? Unmappable : byteFor(ch);
        at += used;
    }
    for (; written < length; ++written)
        out[written] = ' ';
}

std::string decodeToUtf8(const char* bytes, std::size_t length) {
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        appendUtf8(text, byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : char32_t{byte});
    }
    return text;
}

} // namespace wiggan::cp1252
