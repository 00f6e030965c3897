// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/basFunctions.h"

#include <gtest/gtest.h>

#include <string>

namespace wiggan {
namespace {

TEST(JoinPath, AddsExactlyOneSeparator) {
    // A folder gets one "/" before the file name unless it already ends in one.
    struct Case {
        const char* folder;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/ann/wiggan", "/home/ann/wiggan/Wiggan.dat"},
        {"/home/ann/wiggan/", "/home/ann/wiggan/Wiggan.dat"},
        {"/", "/Wiggan.dat"},
        {"relative", "relative/Wiggan.dat"},
        // Only the last character counts: a doubled separator stays as it is.
        {"/opt//", "/opt//Wiggan.dat"},
        // A folder without a last character does not end in the separator either.
        {"", "/Wiggan.dat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinPath(c.folder, "Wiggan.dat"), c.expected) << "folder \"" << c.folder << '"';
}

TEST(JoinPath, BackslashIsNoSeparatorHere) {
    // On this platform only "/" is the separator, so a trailing backslash is part of the name.
    EXPECT_EQ(JoinPath("C:\\Games\\", "Wiggan.dat"), "C:\\Games\\/Wiggan.dat");
}

TEST(folderOf, EverythingBeforeTheLastSeparator) {
    // The folder of a path is what lies before its last "/"; a file at the root is in "/", a bare
    // name in ".".
    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"/home/ann/wiggan/Wiggan.dat", "/home/ann/wiggan"},
        {"/Wiggan.dat", "/"},
        {"Wiggan.dat", "."},
        {"relative/Wiggan.dat", "relative"},
        {"/opt/wiggan/", "/opt/wiggan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
}

TEST(TidyName, TrimsAndHalvesInnerRuns) {
    // Outer spaces go; each inner run of n spaces becomes ceil(n / 2) spaces in one pass.
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"  Ann   Lee  ", "Ann  Lee"},
        {"Ann Lee", "Ann Lee"},
        {"Ann  Lee", "Ann Lee"},
        {"Ann   Lee", "Ann  Lee"},
        {"Ann    Lee", "Ann  Lee"},
        {"Ann     Lee", "Ann   Lee"},
        {"Ann      Lee", "Ann   Lee"},
        {"a  b    c", "a b  c"},
        {"Dovi", "Dovi"},
        {"", ""},
        {" ", ""},
        {"      ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TidyName(c.text), c.expected) << "text \"" << c.text << '"';
}

TEST(TidyName, OnlyTheSpaceCharacterCounts) {
    // Tabs, no-break spaces and line breaks are kept: only U+0020 is trimmed and halved.
    EXPECT_EQ(TidyName("\tAnn\t"), "\tAnn\t");
    EXPECT_EQ(TidyName(" \t Ann \t "), "\t Ann \t");
    EXPECT_EQ(TidyName("Ann\t\tLee"), "Ann\t\tLee");
    EXPECT_EQ(TidyName("\xC2\xA0"
                       "Ann  Lee\n"),
              "\xC2\xA0"
              "Ann Lee\n");
}

TEST(TidyName, LeavesMultiByteCharactersWhole) {
    // UTF-8 names pass through byte for byte apart from the spaces.
    EXPECT_EQ(TidyName("  Zo\xC3\xAB   L\xC3\xA9\x65  "), "Zo\xC3\xAB  L\xC3\xA9\x65");
}

} // namespace
} // namespace wiggan
