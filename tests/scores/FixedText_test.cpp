// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/clsWigganScore.h"

#include <gtest/gtest.h>

#include <string>

namespace wiggan {
namespace {

using namespace std::string_literals;

std::string BytesOf(const FixedText<20>& text) {
    return {text.bytes.begin(), text.bytes.end()};
}

std::string Padded(std::string bytes, std::size_t size = 20) {
    bytes.resize(size, ' ');
    return bytes;
}

TEST(FixedText, FillsUpWithSpacesAndCutsLongTexts) {
    // A fixed text always holds exactly its length: shorter texts are filled with spaces on the
    // right, longer ones keep their first characters.
    EXPECT_EQ(BytesOf(FixedText<20>::fromUtf8("Max")), "Max" + std::string(17, ' '));
    EXPECT_EQ(BytesOf(FixedText<20>::fromUtf8("")), std::string(20, ' '));
    EXPECT_EQ(BytesOf(FixedText<20>::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXY")),
              "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(BytesOf(FixedText<20>::fromUtf8("ABCDEFGHIJKLMNOPQRST")), "ABCDEFGHIJKLMNOPQRST");
    const FixedText<6> magic = FixedText<6>::fromUtf8("ScoresAndMore");
    EXPECT_EQ(std::string(magic.bytes.begin(), magic.bytes.end()), "Scores");
}

TEST(FixedText, CutsAfterCharactersNotBytes) {
    // Twenty-five two-byte characters keep twenty characters, one byte each in the file.
    std::string name;
    for (int i = 0; i < 25; ++i)
        name += "\xC3\xA9"; // é
    EXPECT_EQ(BytesOf(FixedText<20>::fromUtf8(name)), std::string(20, '\xE9'));

    // A character that fills the twentieth place is kept whole.
    EXPECT_EQ(BytesOf(FixedText<20>::fromUtf8(std::string(19, 'a') + "\xE2\x82\xAC" + "bc")),
              std::string(19, 'a') + '\x80');
}

TEST(FixedText, EncodesWindows1252) {
    // Latin-1 letters keep their number, the 27 extra letters of 0x80-0x9F get theirs, and a
    // character that the code page lacks becomes "?".
    struct Case {
        const char* utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"Zo\xC3\xAB", "Zo\xEB"},                     // Zoë
        {"\xE2\x82\xAC", "\x80"},                     // €
        {"\xC5\xA0\xC5\xBD\xC5\xB8", "\x8A\x8E\x9F"}, // Š Ž Ÿ
        {"\xE2\x84\xA2", "\x99"},                     // ™
        {"\xE2\x80\x9C\xE2\x80\x9D", "\x93\x94"},     // “ ”
        {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},             // no-break space, ÿ
        {"\xC5\x81ukasz", "?ukasz"},                  // Ł
        {"\xE6\x97\xA5", "?"},                        // 日
        {"\xF0\x9F\x90\x8D", "?"},                    // a snake, outside the BMP
        {"\xC2\x80", "?"},    // the C1 control whose byte Windows-1252 gives to €
        {"\xC2\x81", "\x81"}, // one of the five bytes Windows-1252 leaves undefined
        {"\xC2\x9D", "\x9D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BytesOf(FixedText<20>::fromUtf8(c.utf8)), Padded(c.bytes)) << c.utf8;
}

TEST(FixedText, BadUtf8BecomesOneQuestionMarkPerByte) {
    // Every byte that does not belong to a well-formed sequence is stored as "?".
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"\x80", "?"},                     // stray continuation byte
        {"a\xC3", "a?"},                   // cut off at the end
        {"\xC3x", "?x"},                   // lead byte without continuation
        {"\xE2\x82x", "??x"},              // three-byte form cut short
        {"\xC0\xAF", "??"},                // overlong "/"
        {"\xE0\x80\xAF", "???"},           // overlong three-byte form
        {"\xED\xA0\x80", "???"},           // a surrogate
        {"\xF4\x90\x80\x80", "????"},      // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", "?????"}, // five-byte form
        {"\xFF\xFE", "??"},                // never valid
        {"\xC3\xAB\xAB", "\xEB?"},         // one continuation too many
    };
    for (const Case& c : cases)
        EXPECT_EQ(BytesOf(FixedText<20>::fromUtf8(c.utf8)), Padded(c.bytes));
}

TEST(FixedText, ZeroCharacterIsStoredAsZeroByte) {
    // U+0000 is an ordinary character: stored as byte 0 and given back as U+0000.
    const auto text = FixedText<20>::fromUtf8("a\0b"s);
    EXPECT_EQ(BytesOf(text), Padded("a\0b"s));
    EXPECT_EQ(text.toUtf8(), Padded("a\0b"s));
    EXPECT_EQ(FixedText<20>{}.toUtf8(), std::string(20, '\0'));
}

TEST(FixedText, DecodesToUtf8WithTrailingSpaces) {
    // Reading hands back every character, trailing spaces included, as UTF-8.
    EXPECT_EQ(FixedText<20>::fromUtf8("Dovi").toUtf8(), "Dovi" + std::string(16, ' '));
    EXPECT_EQ(FixedText<20>::fromUtf8("Zo\xC3\xAB").toUtf8(), Padded("Zo\xC3\xAB", 21));
    EXPECT_EQ(FixedText<20>::fromUtf8("\xE2\x82\xAC").toUtf8(), Padded("\xE2\x82\xAC", 22));
    EXPECT_EQ(FixedText<20>::fromUtf8("\xE6\x97\xA5").toUtf8(), Padded("?"));
}

TEST(FixedText, EveryByteSurvivesARoundTrip) {
    // Any byte read from a file turns into a character that encodes back to the same byte.
    for (int byte = 0; byte < 256; ++byte) {
        FixedText<6> text;
        text.bytes.fill(static_cast<char>(byte));
        EXPECT_EQ(FixedText<6>::fromUtf8(text.toUtf8()), text) << "byte " << byte;
    }
}

} // namespace
} // namespace wiggan
