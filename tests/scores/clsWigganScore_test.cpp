// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/clsWigganScore.h"

#include "support/RecordingReporter.h"
#include "support/ScoreFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace wiggan {
namespace {

using test::Bytes;
using test::concat;
using test::headerBytesOf;
using test::slotBytes;

constexpr std::int64_t Raw(std::int64_t whole) {
    return whole * 10'000;
}
constexpr ScoreValue Whole(std::int64_t whole) {
    return ScoreValue::fromWhole(whole);
}

const Bytes SeedSlot = slotBytes("Dovi", "Kalmetu", Raw(1000));
const Bytes SentinelSlot = slotBytes("Max", "Value", Raw(10'000'000));

class ScoreStoreTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::RecordingReporter reporter;
    test::FaultyFiles files;
    clsWigganScore store{folder.path(), reporter, files};
    std::string path = folder.file("Wiggan.dat");

    Bytes FileBytes() const { return test::readBytes(path); }
    void WriteFile(const Bytes& bytes) const { test::writeBytes(path, bytes); }
    void WriteSeededFile() const { WriteFile(test::seededFileBytes()); }

    // A file whose three entries score `a`, `b` and `c`, followed by the sentinel.
    void WriteEntries(std::int64_t a, std::int64_t b, std::int64_t c) const {
        WriteFile(
            concat({headerBytesOf("Scores", 3), slotBytes("A", "One", Raw(a)),
                    slotBytes("B", "Two", Raw(b)), slotBytes("C", "Three", Raw(c)), SentinelSlot}));
    }

    // The file with `slot` replaced by an entry `first` `last` scoring `whole`.
    static Bytes WithSlot(Bytes bytes, int slot, const std::string& first, const std::string& last,
                          std::int64_t whole) {
        const Bytes rec = slotBytes(first, last, Raw(whole));
        const std::size_t offset = 10 + 48 * static_cast<std::size_t>(slot);
        if (bytes.size() < offset + rec.size())
            bytes.resize(offset + rec.size(), 0);
        std::copy(rec.begin(), rec.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return bytes;
    }

    std::string Quoted() const { return "\"" + path + "\""; }
    std::string BadPosition(int position) const {
        return "Bad record position " + std::to_string(position) + " in the score file " +
               Quoted() + ".";
    }
    std::string Overflow(const std::string& detail) const {
        return "Overflow in the score file " + Quoted() + ": " + detail + ".";
    }
    std::string PositionOverflow() const {
        return Overflow("the record position passes 2147483647");
    }
};

ScoreRec Entry(std::string_view first, std::string_view last, std::int64_t whole) {
    ScoreRec rec;
    rec.FirstName = FixedText<20>::fromUtf8(first);
    rec.LastName = FixedText<20>::fromUtf8(last);
    rec.Score = Whole(whole);
    return rec;
}

TEST_F(ScoreStoreTest, FilePathIsTheFolderAndTheFileName) {
    // The store's file is "Wiggan.dat" in the folder it is given, or beside the program.
    EXPECT_EQ(store.FilePath(), path);
    clsWigganScore rooted("/", reporter);
    EXPECT_EQ(rooted.FilePath(), "/Wiggan.dat");

    const auto program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(programFolder(), program.parent_path().string());
    clsWigganScore beside(reporter);
    EXPECT_EQ(beside.FilePath(), (program.parent_path() / "Wiggan.dat").string());
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, MissingFileIsSeeded) {
    // A missing file is created with the three seed entries and the sentinel, byte for byte.
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(FileBytes(), test::seededFileBytes());
    EXPECT_EQ(FileBytes().size(), 202u);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, SeededFileReadsBack) {
    // After seeding there are 3 entries of Dovi Kalmetu 1000, names with trailing spaces, and the
    // lowest score is 1000.
    ASSERT_TRUE(store.OpenDatabase());
    EXPECT_EQ(store.RecCount(), 3);
    for (int index = 0; index < 3; ++index) {
        const ScoreRec rec = store.GetRec(index);
        EXPECT_EQ(rec.FirstName.toUtf8(), "Dovi" + std::string(16, ' '));
        EXPECT_EQ(rec.LastName.toUtf8(), "Kalmetu" + std::string(13, ' '));
        EXPECT_EQ(rec.Score, Whole(1000));
    }
    EXPECT_EQ(store.RetMinScore(), Whole(1000));
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(FileBytes(), test::seededFileBytes()) << "reading writes nothing";
}

TEST_F(ScoreStoreTest, PresentFileIsNeverSeededAgain) {
    // Opening a file that exists only reads its header, valid or not.
    WriteSeededFile();
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(FileBytes(), test::seededFileBytes());

    const Bytes valid = concat({headerBytesOf("Scores", 0)});
    WriteFile(valid);
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(FileBytes(), valid);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, MagicIsComparedExactly) {
    // A header that does not spell "Scores" exactly, case included, makes the file invalid
    // without a message, and the file stays as it is.
    for (const char* magic : {"scores", "SCORES", "ScoreS", "Score ", "Scorez"}) {
        Bytes bytes = test::seededFileBytes();
        std::copy(magic, magic + 6, bytes.begin());
        WriteFile(bytes);
        EXPECT_FALSE(store.OpenDatabase()) << magic;
        EXPECT_EQ(FileBytes(), bytes) << magic;
    }
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, ReadingOperationsIgnoreMagic) {
    // Only OpenDatabase and AddNewRec look at Magic: the reading operations use Count as it reads.
    Bytes bytes = test::seededFileBytes();
    bytes[0] = 's';
    WriteFile(bytes);
    EXPECT_EQ(store.RecCount(), 3);
    EXPECT_EQ(store.RetMinScore(), Whole(1000));
    EXPECT_EQ(store.GetRec(2), Entry("Dovi", "Kalmetu", 1000));
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(FileBytes(), bytes);
}

TEST_F(ScoreStoreTest, ForeignFilesAreNeverWritten) {
    // AddNewRec writes nothing into a file whose Magic is not "Scores": it gives false without a
    // message, even where the search would point at a bad position, and every byte stays.
    Bytes program = test::readBytes("/bin/true");
    ASSERT_GT(program.size(), 1000u);
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    Bytes lowerMagic = test::seededFileBytes();
    lowerMagic[0] = 's';
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"one byte", {'S'}},
        {"five bytes", {'S', 'c', 'o', 'r', 'e'}},
        {"lower-case magic", lowerMagic},
        {"lower-case magic, Count -1", concat({headerBytesOf("scores", -1), SeedSlot})},
        {"picture", png},
        {"program", program},
    };
    for (const Case& c : cases) {
        WriteFile(c.bytes);
        EXPECT_FALSE(store.AddNewRec("Ann", "Lee", Whole(999'999))) << c.name;
        EXPECT_EQ(FileBytes(), c.bytes) << c.name;
    }
    EXPECT_TRUE(reporter.messages.empty());

    WriteSeededFile();
    EXPECT_TRUE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(FileBytes(), WithSlot(test::seededFileBytes(), 0, "Ann", "Lee", 1500));
}

TEST_F(ScoreStoreTest, NewEntriesReplaceTheFirstLowestSlot) {
    // AddNewRec overwrites the first slot with the lowest score: slot 0, then slot 1 of the
    // remaining seed entries.
    ASSERT_TRUE(store.OpenDatabase());
    Bytes expected = test::seededFileBytes();

    EXPECT_TRUE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    expected = WithSlot(expected, 0, "Ann", "Lee", 1500);
    EXPECT_EQ(FileBytes(), expected);
    EXPECT_EQ(store.RetMinScore(), Whole(1000));

    EXPECT_TRUE(store.AddNewRec("Bo", "Dee", Whole(1200)));
    expected = WithSlot(expected, 1, "Bo", "Dee", 1200);
    EXPECT_EQ(FileBytes(), expected);

    EXPECT_EQ(store.RecCount(), 3) << "Count never changes";
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, LowestOfDistinctEntries) {
    // With entries 1500, 2000 and 2500, 1500 is the lowest and its slot is replaced.
    WriteEntries(1500, 2000, 2500);
    EXPECT_EQ(store.RetMinScore(), Whole(1500));
    const Bytes before = FileBytes();
    EXPECT_TRUE(store.AddNewRec("New", "Comer", Whole(1600)));
    EXPECT_EQ(FileBytes(), WithSlot(before, 0, "New", "Comer", 1600));
    EXPECT_EQ(store.RetMinScore(), Whole(1600));
}

TEST_F(ScoreStoreTest, FirstOfEqualLowestWins) {
    // Among equal lowest scores the first one in file order is replaced.
    WriteEntries(2500, 1500, 1500);
    const Bytes before = FileBytes();
    EXPECT_TRUE(store.AddNewRec("New", "Comer", Whole(1600)));
    EXPECT_EQ(FileBytes(), WithSlot(before, 1, "New", "Comer", 1600));
}

TEST_F(ScoreStoreTest, EntriesAboveTheSentinel) {
    // Once every entry beats 10,000,000 the sentinel slot is the lowest and takes the next entry,
    // which no index shows.
    WriteEntries(20'000'000, 30'000'000, 40'000'000);
    EXPECT_EQ(store.RetMinScore(), Whole(10'000'000));
    const Bytes before = FileBytes();
    EXPECT_TRUE(store.AddNewRec("Hidden", "Entry", Whole(50'000'000)));
    EXPECT_EQ(FileBytes(), WithSlot(before, 3, "Hidden", "Entry", 50'000'000));
    EXPECT_EQ(store.RetMinScore(), Whole(20'000'000));
    EXPECT_EQ(store.GetRec(0), Entry("A", "One", 20'000'000));
    EXPECT_EQ(store.GetRec(2), Entry("C", "Three", 40'000'000));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, IsHighScoreIsStrictlyAboveTheLowest) {
    // A score earns a place only when it is strictly above the lowest kept score.
    ASSERT_TRUE(store.OpenDatabase());
    EXPECT_FALSE(store.IsHighScore(Whole(999)));
    EXPECT_FALSE(store.IsHighScore(Whole(1000)));
    EXPECT_TRUE(store.IsHighScore(ScoreValue::fromRaw(Raw(1000) + 1)));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, IndexesOutsideTheTable) {
    // Only indexes 0 to Count - 1 can be read: the sentinel and negative indexes give a
    // bad-position message and the all-zero record.
    WriteSeededFile();
    for (const int index : {3, -1, 4, -32768}) {
        reporter.messages.clear();
        EXPECT_EQ(store.GetRec(index), ScoreRec{}) << index;
        EXPECT_EQ(reporter.messages, std::vector<std::string>{BadPosition(-1)}) << index;
    }
    EXPECT_EQ(ScoreRec{}.FirstName.toUtf8(), std::string(20, '\0'));
    EXPECT_EQ(FileBytes(), test::seededFileBytes());
}

TEST_F(ScoreStoreTest, EmptyFileIsSeededByEveryOperation) {
    // A file of 0 bytes, which an open leaves where a seeding failed or the file was deleted,
    // counts as missing: every operation seeds it to the 202 seeded bytes first and then does its
    // own work on them, without a message.
    struct Case {
        const char* name;
        std::function<bool(clsWigganScore&)> operation;
        Bytes after;
    };
    const Bytes seeded = test::seededFileBytes();
    const Case cases[] = {
        {"OpenDatabase", [](clsWigganScore& s) { return s.OpenDatabase(); }, seeded},
        {"RecCount", [](clsWigganScore& s) { return s.RecCount() == 3; }, seeded},
        {"RetMinScore", [](clsWigganScore& s) { return s.RetMinScore() == Whole(1000); }, seeded},
        {"GetRec", [](clsWigganScore& s) { return s.GetRec(2) == Entry("Dovi", "Kalmetu", 1000); },
         seeded},
        {"AddNewRec", [](clsWigganScore& s) { return s.AddNewRec("Ann", "Lee", Whole(1500)); },
         WithSlot(seeded, 0, "Ann", "Lee", 1500)},
        {"AddWigganRec", [](clsWigganScore& s) { return s.AddWigganRec("Ann", "Lee", Whole(5)); },
         [&] {
             // Slot Count, where the sentinel was, and Count one higher.
             Bytes bytes = WithSlot(seeded, 3, "Ann", "Lee", 5);
             bytes[6] = 4;
             return bytes;
         }()},
    };
    for (const Case& c : cases) {
        WriteFile({});
        clsWigganScore fresh(folder.path(), reporter, files);
        EXPECT_TRUE(c.operation(fresh)) << c.name;
        EXPECT_EQ(FileBytes(), c.after) << c.name;
        EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"Wiggan.dat"})
            << c.name;
    }
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, FileOfOneByteIsNeverSeeded) {
    // Seeding replaces only a file that is still empty: one byte is a file with content, read as
    // it is and never touched.
    WriteFile({'S'});
    EXPECT_FALSE(store.OpenDatabase());
    EXPECT_EQ(store.RecCount(), 0);
    EXPECT_EQ(store.RetMinScore(), Whole(0));
    EXPECT_EQ(FileBytes(), Bytes{'S'});
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, NegativeCount) {
    // With Count -1 no slot is searched: the lowest score is the search's start value and a new
    // entry fails on the bad position 0.
    const Bytes bytes = concat({headerBytesOf("Scores", -1), SeedSlot, SeedSlot});
    WriteFile(bytes);
    EXPECT_EQ(store.RetMinScore(), Whole(999'999'999'999));
    EXPECT_EQ(store.RecCount(), -1);
    EXPECT_TRUE(reporter.messages.empty());

    EXPECT_FALSE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(reporter.messages, std::vector<std::string>{BadPosition(0)});
    EXPECT_EQ(FileBytes(), bytes);

    reporter.messages.clear();
    EXPECT_EQ(store.GetRec(0), ScoreRec{});
    EXPECT_EQ(reporter.messages, std::vector<std::string>{BadPosition(-1)});
}

TEST_F(ScoreStoreTest, CountBeyondSixteenBits) {
    // A Count of 40,000 overflows RecCount; GetRec then reports that overflow and, second, the bad
    // position that follows from the count of 0.
    WriteFile(concat({headerBytesOf("Scores", 40'000), SeedSlot}));
    EXPECT_EQ(store.RecCount(), 0);
    const std::string overflow = Overflow("the record count 40000 is out of range");
    EXPECT_EQ(reporter.messages, std::vector<std::string>{overflow});

    reporter.messages.clear();
    EXPECT_EQ(store.GetRec(0), ScoreRec{});
    EXPECT_EQ(reporter.messages, (std::vector<std::string>{overflow, BadPosition(-1)}));
}

TEST_F(ScoreStoreTest, RecCountRange) {
    // RecCount gives Count as a signed 16-bit number, and 0 with one message outside that range.
    struct Case {
        std::int32_t count;
        std::int16_t expected;
        bool overflows;
    };
    const Case cases[] = {
        {3, 3, false},
        {0, 0, false},
        {32'767, 32'767, false},
        {-32'768, -32'768, false},
        {32'768, 0, true},
        {-32'769, 0, true},
        {2'147'483'647, 0, true},
        {-2'147'483'647 - 1, 0, true},
    };
    for (const Case& c : cases) {
        reporter.messages.clear();
        WriteFile(headerBytesOf("Scores", c.count));
        EXPECT_EQ(store.RecCount(), c.expected) << c.count;
        EXPECT_EQ(reporter.messages.size(), c.overflows ? 1u : 0u) << c.count;
        if (c.overflows && !reporter.messages.empty()) {
            EXPECT_EQ(reporter.messages[0],
                      Overflow("the record count " + std::to_string(c.count) + " is out of range"));
        }
    }
}

TEST_F(ScoreStoreTest, RecordPositionsUseSixteenBits) {
    // Record positions are worked out in 16 bits: index 682 is read at position 32,747, an index
    // from 683 on overflows, and an index outside 16 bits overflows before anything else.
    const int count = 700;
    Bytes bytes = headerBytesOf("Scores", count);
    bytes = WithSlot(bytes, 682, "Last", "Reachable", 682);
    WriteFile(bytes);
    EXPECT_EQ(store.GetRec(682), Entry("Last", "Reachable", 682));
    EXPECT_EQ(store.GetRec(681), ScoreRec{}) << "slots inside the gap read as zeros";
    EXPECT_TRUE(reporter.messages.empty());

    struct Case {
        std::int32_t index;
        std::string message;
    };
    const Case cases[] = {
        {683, Overflow("the position of record 683 is out of range")},
        {699, Overflow("the position of record 699 is out of range")},
        {700, BadPosition(-1)},
        {32'768, Overflow("the record index 32768 is out of range")},
        {-32'769, Overflow("the record index -32769 is out of range")},
        {2'147'483'647, Overflow("the record index 2147483647 is out of range")},
    };
    for (const Case& c : cases) {
        reporter.messages.clear();
        EXPECT_EQ(store.GetRec(c.index), ScoreRec{}) << c.index;
        EXPECT_EQ(reporter.messages, std::vector<std::string>{c.message}) << c.index;
    }
    EXPECT_EQ(FileBytes(), bytes);
}

TEST_F(ScoreStoreTest, NamesAreCutOrFilledToTwentyCharacters) {
    // A 25-character name keeps its first 20 characters; a 3-character one gets 17 spaces.
    ASSERT_TRUE(store.OpenDatabase());
    EXPECT_TRUE(store.AddNewRec("ABCDEFGHIJKLMNOPQRSTUVWXY", "Lee", Whole(1500)));
    const ScoreRec rec = store.GetRec(0);
    EXPECT_EQ(rec.FirstName.toUtf8(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(rec.LastName.toUtf8(), "Lee" + std::string(17, ' '));
    EXPECT_EQ(FileBytes(),
              WithSlot(test::seededFileBytes(), 0, "ABCDEFGHIJKLMNOPQRST", "Lee", 1500));
}

TEST_F(ScoreStoreTest, NamesAreStoredInWindows1252) {
    // Names go into the file one byte per character and come back as the same UTF-8; a
    // character the code page lacks comes back as "?".
    ASSERT_TRUE(store.OpenDatabase());
    EXPECT_TRUE(store.AddNewRec("Zo\xC3\xAB", "\xE2\x82\xAC\xC5\x81", Whole(1500)));
    const Bytes file = FileBytes();
    EXPECT_EQ(Bytes(file.begin() + 10, file.begin() + 14), (Bytes{'Z', 'o', 0xEB, ' '}));
    EXPECT_EQ(Bytes(file.begin() + 30, file.begin() + 33), (Bytes{0x80, '?', ' '}));

    const ScoreRec rec = store.GetRec(0);
    EXPECT_EQ(rec.FirstName.toUtf8(), "Zo\xC3\xAB" + std::string(17, ' '));
    EXPECT_EQ(rec.LastName.toUtf8(), "\xE2\x82\xAC?" + std::string(18, ' '));
}

TEST_F(ScoreStoreTest, StoresShareOnlyTheFile) {
    // Each store object reads the file afresh, so one sees what another has written.
    ASSERT_TRUE(store.OpenDatabase());
    clsWigganScore other(folder.path(), reporter);
    ASSERT_TRUE(other.OpenDatabase());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(other.AddNewRec("Ann", "Lee", Whole(2000 + i)));
    EXPECT_EQ(store.RetMinScore(), Whole(2000));
    EXPECT_EQ(store.GetRec(2), Entry("Ann", "Lee", 2002));
}

TEST_F(ScoreStoreTest, AddWigganRecAppendsBehindTheLastEntry) {
    // AddWigganRec writes slot Count and raises Count; on a file that is not a score file it
    // writes nothing and still succeeds.
    WriteFile(headerBytesOf("Scores", 0));
    EXPECT_TRUE(store.AddWigganRec("Ann", "Lee", Whole(5)));
    EXPECT_TRUE(store.AddWigganRec("Bo", "Dee", Whole(6)));
    EXPECT_EQ(FileBytes(), concat({headerBytesOf("Scores", 2), slotBytes("Ann", "Lee", Raw(5)),
                                   slotBytes("Bo", "Dee", Raw(6))}));

    const Bytes invalid = concat({headerBytesOf("Scorez", 0)});
    WriteFile(invalid);
    EXPECT_TRUE(store.AddWigganRec("Ann", "Lee", Whole(5)));
    EXPECT_EQ(FileBytes(), invalid);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, AddWigganRecFailures) {
    // A Count whose slot position is below 1 or past 32 bits fails without writing anything.
    struct Case {
        std::int32_t count;
        std::string message;
    };
    const Case cases[] = {
        {-1, BadPosition(-37)},
        {44'739'243, PositionOverflow()},
        {2'147'483'647, PositionOverflow()},
        {-2'147'483'647 - 1, PositionOverflow()},
    };
    for (const Case& c : cases) {
        reporter.messages.clear();
        const Bytes bytes = headerBytesOf("Scores", c.count);
        WriteFile(bytes);
        EXPECT_FALSE(store.AddWigganRec("Ann", "Lee", Whole(5))) << c.count;
        EXPECT_EQ(reporter.messages, std::vector<std::string>{c.message}) << c.count;
        EXPECT_EQ(FileBytes(), bytes) << c.count;
    }
}

TEST_F(ScoreStoreTest, HugeCountBehindAShortFile) {
    // Slots behind the end of the file score 0, so with a huge Count the first of them is the
    // lowest; a new entry lands there, right behind the file.
    for (const std::int32_t count : {40'000'000, 44'739'241}) {
        reporter.messages.clear();
        Bytes bytes = test::seededFileBytes();
        std::copy_n(headerBytesOf("Scores", count).begin(), 10, bytes.begin());
        WriteFile(bytes);
        EXPECT_EQ(store.RetMinScore(), Whole(0)) << count;
        EXPECT_TRUE(store.AddNewRec("Ann", "Lee", Whole(1500))) << count;
        EXPECT_EQ(FileBytes(), WithSlot(bytes, 4, "Ann", "Lee", 1500)) << count;
        EXPECT_EQ(store.RetMinScore(), Whole(0)) << "slot 5 lies behind the end now";
        EXPECT_TRUE(reporter.messages.empty()) << count;
    }
}

TEST_F(ScoreStoreTest, HugeCountStillFindsAStoredLowScore) {
    // The zeros behind the file do not beat a stored score of 0 or below: the stored slot comes
    // first in file order.
    for (const std::int64_t low : {-5, 0}) {
        const Bytes bytes = concat({headerBytesOf("Scores", 40'000'000), SeedSlot,
                                    slotBytes("Low", "Score", Raw(low)), SeedSlot});
        WriteFile(bytes);
        EXPECT_EQ(store.RetMinScore(), Whole(low)) << low;
        EXPECT_TRUE(store.AddNewRec("Ann", "Lee", Whole(1500))) << low;
        EXPECT_EQ(FileBytes(), WithSlot(bytes, 1, "Ann", "Lee", 1500)) << low;
    }
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, CountWhosePositionsPassThirtyTwoBits) {
    // When the search's position would pass 2,147,483,647 it is an overflow: -1 from RetMinScore,
    // and AddNewRec gives up after that one message.
    for (const std::int32_t count : {44'739'242, 2'147'483'647}) {
        reporter.messages.clear();
        const Bytes bytes = concat({headerBytesOf("Scores", count), SeedSlot, SeedSlot});
        WriteFile(bytes);
        EXPECT_EQ(store.RetMinScore(), Whole(-1)) << count;
        EXPECT_EQ(reporter.messages, std::vector<std::string>{PositionOverflow()}) << count;

        reporter.messages.clear();
        EXPECT_FALSE(store.AddNewRec("Ann", "Lee", Whole(1500))) << count;
        EXPECT_EQ(reporter.messages, std::vector<std::string>{PositionOverflow()}) << count;
        EXPECT_EQ(FileBytes(), bytes) << count;
    }
}

TEST_F(ScoreStoreTest, FileShorterThanItsHeader) {
    // A header cut short reads zeros for its missing bytes: 7 bytes still give Magic "Scores" and
    // Count 3, 4 bytes give an invalid file with Count 0.
    const Bytes seven = {'S', 'c', 'o', 'r', 'e', 's', 3};
    WriteFile(seven);
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(store.RecCount(), 3);
    EXPECT_EQ(store.RetMinScore(), Whole(0));
    EXPECT_EQ(store.GetRec(2), ScoreRec{});
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(FileBytes(), seven);
    EXPECT_TRUE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(FileBytes(), concat({seven, Bytes(3, 0), slotBytes("Ann", "Lee", Raw(1500))}));

    WriteFile({'S', 'c', 'o', 'r'});
    EXPECT_FALSE(store.OpenDatabase());
    EXPECT_EQ(store.RecCount(), 0);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, RecordCutShort) {
    // A record whose last bytes are missing reads the bytes that exist and zeros for the rest.
    Bytes bytes = test::seededFileBytes();
    bytes.resize(197); // the sentinel keeps 00 E8 76 of its score
    WriteFile(bytes);
    EXPECT_EQ(store.RetMinScore(), ScoreValue::fromRaw(0x76E800));
    EXPECT_TRUE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(FileBytes(), WithSlot(bytes, 3, "Ann", "Lee", 1500));
    EXPECT_EQ(FileBytes().size(), 202u);
}

TEST_F(ScoreStoreTest, FolderThatCannotHoldTheFile) {
    // When the file cannot be created, seeding shows five messages and still succeeds; every
    // other operation shows one message and gives its failure value.
    test::writeBytes(folder.file("plain"), {});
    clsWigganScore blocked(folder.file("plain"), reporter);
    const std::string message =
        "Cannot open the score file \"" + blocked.FilePath() + "\": Not a directory";

    EXPECT_TRUE(blocked.OpenDatabase());
    EXPECT_EQ(reporter.messages, std::vector<std::string>(5, message));

    reporter.messages.clear();
    EXPECT_EQ(blocked.RetMinScore(), Whole(-1));
    EXPECT_EQ(blocked.RecCount(), 0);
    EXPECT_EQ(blocked.GetRec(0), ScoreRec{});
    EXPECT_FALSE(blocked.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_FALSE(blocked.AddWigganRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(reporter.messages, std::vector<std::string>(5, message));
}

TEST_F(ScoreStoreTest, FolderWithoutWritePermission) {
    // A folder that may not be written gives the five seeding messages with the system's reason.
    const std::string locked = folder.file("locked");
    std::filesystem::create_directory(locked);
    const int error = test::lockFolder(locked);
    if (error == 0)
        GTEST_SKIP() << "nothing stops this user from writing the folder";
    clsWigganScore store(locked, reporter);
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(reporter.messages,
              std::vector<std::string>(5, "Cannot open the score file \"" + store.FilePath() +
                                              "\": " + std::strerror(error)));
    EXPECT_FALSE(std::filesystem::exists(store.FilePath()));
}

TEST_F(ScoreStoreTest, ReadOnlyFile) {
    // A file that may only be read cannot be opened by any operation: one message each, failure
    // values, and the file unchanged.
    WriteSeededFile();
    const int error = test::lockFile(path);
    if (error == 0)
        GTEST_SKIP() << "nothing stops this user from writing the file";
    const std::string message =
        "Cannot open the score file " + Quoted() + ": " + std::strerror(error);
    EXPECT_FALSE(store.OpenDatabase());
    EXPECT_EQ(store.RetMinScore(), Whole(-1));
    EXPECT_EQ(store.RecCount(), 0);
    EXPECT_EQ(store.GetRec(0), ScoreRec{});
    EXPECT_FALSE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(reporter.messages, std::vector<std::string>(5, message));
    EXPECT_EQ(FileBytes(), test::seededFileBytes());
}

TEST_F(ScoreStoreTest, FolderNamedLikeTheFile) {
    // A folder called "Wiggan.dat" is present but unusable: OpenDatabase says so and gives false
    // without seeding, and every other operation fails to open it.
    std::filesystem::create_directory(path);
    EXPECT_FALSE(store.OpenDatabase());
    EXPECT_EQ(reporter.messages,
              std::vector<std::string>{"The score file " + Quoted() + " is not a regular file."});

    reporter.messages.clear();
    EXPECT_EQ(store.RetMinScore(), Whole(-1));
    EXPECT_EQ(store.RecCount(), 0);
    EXPECT_EQ(store.GetRec(0), ScoreRec{});
    EXPECT_FALSE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(reporter.messages, std::vector<std::string>(4, "Cannot open the score file " +
                                                                 Quoted() + ": Is a directory"));
    EXPECT_TRUE(std::filesystem::is_empty(path));
}

TEST_F(ScoreStoreTest, FileThatCannotBeRead) {
    // A file that opens but cannot be read fails each reading operation with the read's reason.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const std::string message = "Cannot read the score file " + Quoted() + ": Illegal seek";
    EXPECT_EQ(store.RetMinScore(), Whole(-1));
    EXPECT_EQ(store.RecCount(), 0);
    EXPECT_FALSE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_FALSE(store.AddWigganRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(reporter.messages, std::vector<std::string>(4, message));

    // GetRec's own handle opens; the count read under the second handle fails and gives 0, so
    // the read that follows is at no position.
    reporter.messages.clear();
    EXPECT_EQ(store.GetRec(0), ScoreRec{});
    EXPECT_EQ(reporter.messages, (std::vector<std::string>{message, BadPosition(-1)}));
}

TEST_F(ScoreStoreTest, FileThatCannotBeWritten) {
    // A write or a sync that fails makes AddNewRec and AddWigganRec report the system's reason
    // and give false; a record that may not be on the disk is no record, so a fresh read finds
    // the file as it was.
    struct Case {
        test::FileCall call;
        int error;
    };
    for (const Case c : {Case{test::FileCall::Write, ENOSPC}, Case{test::FileCall::Sync, EIO}}) {
        for (const bool append : {false, true}) {
            WriteSeededFile();
            reporter.messages.clear();
            const test::FailingCall failing(files, c.call, 1, c.error);
            EXPECT_FALSE(append ? store.AddWigganRec("Ann", "Lee", Whole(1500))
                                : store.AddNewRec("Ann", "Lee", Whole(1500)));
            EXPECT_EQ(reporter.messages,
                      std::vector<std::string>{"Cannot write the score file " + Quoted() + ": " +
                                               std::strerror(c.error)});
            EXPECT_EQ(FileBytes(), test::seededFileBytes()) << append;
            EXPECT_EQ(store.GetRec(0), Entry("Dovi", "Kalmetu", 1000)) << append;
            EXPECT_EQ(store.RecCount(), 3) << append;
        }
    }
}

TEST_F(ScoreStoreTest, ExistenceTestThatFails) {
    // When the path cannot even be looked at, OpenDatabase reports why and gives false without
    // seeding.
    std::filesystem::create_symlink(path, path); // a link to itself never resolves
    EXPECT_FALSE(store.OpenDatabase());
    EXPECT_EQ(reporter.messages,
              std::vector<std::string>{"Cannot check the score file " + Quoted() +
                                       ": Too many levels of symbolic links"});
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

// Seeding and adding from several processes at once, and files far larger than the table.

class SeedingTest : public ScoreStoreTest {
protected:
    // Nothing but the seeded file, or nothing at all: never a part of it, never a temporary file.
    void ExpectWholeOrNothing(const std::string& what) const {
        const auto entries = test::folderEntries(folder.path());
        if (entries.empty())
            return;
        EXPECT_EQ(entries, std::vector<std::string>{"Wiggan.dat"}) << what;
        EXPECT_EQ(FileBytes(), test::seededFileBytes()) << what;
    }
    std::string WriteFailure(int error) const {
        return "Cannot write the score file " + Quoted() + ": " + std::strerror(error);
    }
};

TEST_F(SeedingTest, FileSizeLimitLeavesNoPartOfTheFile) {
    // However early the disk fills up while seeding, the folder holds the whole seeded file or
    // none, OpenDatabase still gives true, and the next start seeds again.
    for (const rlim_t limit : {0, 10, 40, 58, 106, 154, 201, 202}) {
        std::filesystem::remove(path);
        test::ChildGroup child;
        child.start([&] {
            const rlimit size{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &size);
            std::signal(SIGXFSZ, SIG_IGN);
            test::RecordingReporter childReporter;
            clsWigganScore childStore(folder.path(), childReporter);
            const bool opened = childStore.OpenDatabase();
            // Every step that hits the limit says so; a whole file has no message.
            const bool reported = !childReporter.messages.empty();
            return opened && reported == (limit < 202) ? 0 : 1;
        });
        child.release();
        EXPECT_EQ(child.wait(), std::vector<int>{0}) << limit;
        ExpectWholeOrNothing("limit " + std::to_string(limit));
        EXPECT_EQ(std::filesystem::exists(path), limit >= 202) << limit;
    }
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(FileBytes(), test::seededFileBytes());
}

TEST_F(SeedingTest, FailingStepLeavesNoFile) {
    // A write, the sync, the read back or the publishing of the new file that fails while
    // seeding shows that one message, and leaves the folder empty.
    struct Case {
        const char* name;
        std::vector<std::tuple<test::FileCall, int, int>> failures;
        int error;
    };
    using test::FileCall;
    const Case cases[] = {
        {"write", {{FileCall::Write, 1, ENOSPC}}, ENOSPC},
        {"sync", {{FileCall::Sync, 1, EIO}}, EIO},
        {"read back", {{FileCall::Read, 1, EIO}}, EIO},
        {"open to read back", {{FileCall::Open, 2, EMFILE}}, EIO},
        {"every way",
         {{FileCall::HardLink, 0, EIO},
          {FileCall::RenameNoReplace, 0, EINVAL},
          {FileCall::Rename, 0, EIO}},
         EIO},
        {"rename",
         {{FileCall::HardLink, 0, EPERM},
          {FileCall::RenameNoReplace, 0, EINVAL},
          {FileCall::Rename, 1, EACCES}},
         EACCES},
    };
    for (const Case& c : cases) {
        reporter.messages.clear();
        test::FaultyFiles failing;
        for (const auto& [call, nth, error] : c.failures)
            failing.fail(call, nth, error);
        clsWigganScore fresh(folder.path(), reporter, failing);
        EXPECT_TRUE(fresh.OpenDatabase()) << c.name;
        EXPECT_EQ(reporter.messages, std::vector<std::string>{WriteFailure(c.error)}) << c.name;
        EXPECT_TRUE(test::folderEntries(folder.path()).empty()) << c.name;
        std::filesystem::remove(path);
    }
}

TEST_F(SeedingTest, FolderThatCannotTakeTheFile) {
    // A folder that cannot take a new file gives the five messages of the seeding steps and true,
    // and leaves no file.
    test::writeBytes(folder.file("plain"), {});
    const std::string locked = folder.file("locked");
    std::filesystem::create_directory(locked);
    const int lockedError = test::lockFolder(locked);
    struct Case {
        std::string folder;
        int error;
    };
    std::vector<Case> cases = {{folder.file("plain"), ENOTDIR}};
    if (lockedError != 0)
        cases.push_back({locked, lockedError});
    for (const Case& c : cases) {
        reporter.messages.clear();
        clsWigganScore blocked(c.folder, reporter, files);
        EXPECT_TRUE(blocked.OpenDatabase()) << c.folder;
        EXPECT_EQ(reporter.messages,
                  std::vector<std::string>(5, "Cannot open the score file \"" + blocked.FilePath() +
                                                  "\": " + std::strerror(c.error)))
            << c.folder;
    }
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

TEST_F(SeedingTest, AnotherInstanceSeededFirst) {
    // When another instance has given the file its content first, its file is kept and nothing
    // is reported, whichever way of publishing meets it.
    const Bytes theirs{'t', 'h', 'e', 'i', 'r', 's'};
    for (const int refused : {0, 1, 2}) {
        std::filesystem::remove(path);
        test::FaultyFiles refusing;
        if (refused >= 1)
            refusing.fail(test::FileCall::HardLink, 0, EPERM);
        if (refused >= 2)
            refusing.fail(test::FileCall::RenameNoReplace, 0, EINVAL);
        refusing.before = [&](test::FileCall call) {
            if (call == test::FileCall::Sync && !std::filesystem::exists(path))
                test::writeBytes(path, theirs);
        };
        clsWigganScore fresh(folder.path(), reporter, refusing);
        EXPECT_TRUE(fresh.OpenDatabase()) << refused;
        EXPECT_TRUE(reporter.messages.empty()) << refused;
        EXPECT_EQ(FileBytes(), theirs) << refused;
        EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"Wiggan.dat"});
    }
}

TEST_F(SeedingTest, TwoProcessesSeedTogether) {
    // Two instances that seed the same missing file at the same moment leave exactly the seeded
    // file, and neither reports anything.
    const auto seed = [&] {
        test::RecordingReporter childReporter;
        clsWigganScore childStore(folder.path(), childReporter);
        return childStore.OpenDatabase() && childReporter.messages.empty() ? 0 : 1;
    };
    test::RacingChildren children({seed, seed});
    for (int round = 0; round < 500; ++round) {
        std::filesystem::remove(path);
        ASSERT_EQ(children.round(), (std::vector<int>{0, 0})) << "round " << round;
        ASSERT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"Wiggan.dat"})
            << "round " << round;
        ASSERT_EQ(FileBytes(), test::seededFileBytes()) << "round " << round;
    }
}

TEST_F(ScoreStoreTest, TwoGamesRecordTogether) {
    // Two games that end at the same moment with scores above the lowest kept one both get their
    // entry, and the file stays a sound table of three entries with its sentinel.
    const auto add = [&](int i) {
        return [&, i] {
            test::RecordingReporter childReporter;
            clsWigganScore childStore(folder.path(), childReporter);
            const bool added = childStore.AddNewRec(i == 0 ? "Ann" : "Bo", "Lee", Whole(2000 + i));
            return added && childReporter.messages.empty() ? 0 : 1;
        };
    };
    test::RacingChildren children({add(0), add(1)});
    for (int round = 0; round < 1000; ++round) {
        WriteSeededFile();
        ASSERT_EQ(children.round(), (std::vector<int>{0, 0})) << "round " << round;
        const Bytes bytes = FileBytes();
        ASSERT_EQ(bytes.size(), 202u) << "round " << round;
        ASSERT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), headerBytesOf("Scores", 3));
        ASSERT_EQ(Bytes(bytes.begin() + 154, bytes.end()), SentinelSlot) << "round " << round;
        std::vector<ScoreValue> scores;
        for (int index = 0; index < 3; ++index)
            scores.push_back(store.GetRec(index).Score);
        std::sort(scores.begin(), scores.end());
        ASSERT_EQ(scores, (std::vector<ScoreValue>{Whole(1000), Whole(2000), Whole(2001)}))
            << "round " << round;
    }
    EXPECT_TRUE(reporter.messages.empty());
}

namespace {

// The store's lock, taken by hand.
bool lockOpenFile(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

std::string InUse(const std::string& path) {
    return "The score file \"" + path +
           "\" is in use by another copy of Wiggan; the entry was not recorded.";
}

} // namespace

TEST_F(ScoreStoreTest, StuckLockHolderIsGivenUp) {
    // A process that holds the lock and never lets go delays a new entry by about a second (here
    // counted in pauses that take no time); then nothing is written and the player is told once
    // that the file is in use and the entry was not recorded.
    WriteSeededFile();
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(done, O_CLOEXEC), 0);
    test::ChildGroup holder;
    holder.start([&] {
        ::close(ready[0]);
        ::close(done[1]);
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        const bool locked = fd >= 0 && lockOpenFile(fd);
        const char byte = locked ? 1 : 0;
        (void)!::write(ready[1], &byte, 1);
        char ignored;
        while (::read(done[0], &ignored, 1) < 0 && errno == EINTR) {
        }
        return locked ? 0 : 1;
    });
    holder.release();
    ::close(ready[1]);
    ::close(done[0]);
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ASSERT_EQ(locked, 1);
    files.pauses = false;
    EXPECT_FALSE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_FALSE(store.AddWigganRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(reporter.messages, std::vector<std::string>(2, InUse(path)));
    ::close(done[1]);
    ::close(ready[0]);
    EXPECT_EQ(holder.wait(), std::vector<int>{0});
    EXPECT_EQ(FileBytes(), test::seededFileBytes());

    // Once it has let go, the entry is written.
    reporter.messages.clear();
    EXPECT_TRUE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_TRUE(reporter.messages.empty());
}

class LargeFileTest : public ScoreStoreTest {
protected:
    // The seeded file claiming `count` entries, made `size` bytes long by a hole behind it.
    void WriteSparse(std::int32_t count, std::int64_t size) const {
        Bytes bytes = test::seededFileBytes();
        std::copy_n(headerBytesOf("Scores", count).begin(), 10, bytes.begin());
        WriteFile(bytes);
        ASSERT_EQ(::truncate(path.c_str(), size), 0);
    }

    // `slots` slots of random positive scores behind a header claiming `count` entries.
    static Bytes RandomSlots(std::int32_t count, std::size_t slots, std::uint64_t seed) {
        Bytes bytes = headerBytesOf("Scores", count);
        std::mt19937_64 random(seed);
        std::uniform_int_distribution<std::int64_t> score(1, Raw(1'000'000));
        for (std::size_t slot = 0; slot < slots; ++slot) {
            const Bytes rec = slotBytes("R", std::to_string(slot), score(random));
            bytes.insert(bytes.end(), rec.begin(), rec.end());
        }
        return bytes;
    }

    static void SetScore(Bytes& bytes, std::size_t slot, std::int64_t raw) {
        for (int i = 0; i < 8; ++i)
            bytes[10 + 48 * slot + 40 + static_cast<std::size_t>(i)] =
                static_cast<unsigned char>(static_cast<std::uint64_t>(raw) >> (8 * i));
    }

    // Zeros the range; on a file system that can, as a hole.
    void PunchHole(std::int64_t from, std::int64_t length) const {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        if (::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, from, length) != 0) {
            const Bytes zeros(static_cast<std::size_t>(length), 0);
            ASSERT_EQ(::pwrite(fd, zeros.data(), zeros.size(), from),
                      static_cast<ssize_t>(zeros.size()));
        }
        ::close(fd);
    }
};

TEST_F(LargeFileTest, SparseFileOfTwoGibibytes) {
    // A 2 GiB file that is a hole behind its seed gives the answers of reading every slot: the
    // hole's slots score 0, the first of them takes the new entry, and a Count whose positions
    // pass 32 bits is still an overflow.
    constexpr std::int64_t size = std::int64_t{2} << 30;
    WriteSparse(44'739'240, size);
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(store.RetMinScore(), Whole(0));
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_TRUE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(store.RetMinScore(), Whole(0)) << "slot 5 is in the hole";
    EXPECT_TRUE(store.AddNewRec("Bo", "Dee", Whole(1200)));
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(size));
    Bytes expected = WithSlot(test::seededFileBytes(), 4, "Ann", "Lee", 1500);
    expected = WithSlot(expected, 5, "Bo", "Dee", 1200);
    std::copy_n(headerBytesOf("Scores", 44'739'240).begin(), 10, expected.begin());
    Bytes start(expected.size());
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::pread(fd, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
        ::close(fd);
    }
    EXPECT_EQ(start, expected);

    EXPECT_EQ(store.RecCount(), 0);
    EXPECT_EQ(reporter.messages,
              std::vector<std::string>{Overflow("the record count 44739240 is out of range")});

    reporter.messages.clear();
    WriteSparse(44'739'242, size);
    EXPECT_EQ(store.RetMinScore(), Whole(-1));
    EXPECT_FALSE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(reporter.messages, std::vector<std::string>(2, PositionOverflow()));
}

TEST_F(LargeFileTest, BlocksAndHolesAgreeWithSlotBySlot) {
    // On long files with and without holes the search finds the lowest score and the slot that a
    // new entry replaces exactly where reading one slot after the other finds them: at the edges
    // of its blocks, in slots that reach into or out of a hole, behind the end.
    constexpr std::size_t slots = 12'000;
    struct Case {
        const char* name;
        std::int32_t count;
        std::vector<std::pair<std::size_t, std::int64_t>> scores; // slot, raw score
        std::vector<std::pair<std::int64_t, std::int64_t>> holes; // offset, length
        std::int64_t cut = 0;                                     // bytes taken off the end
    };
    const std::int32_t all = static_cast<std::int32_t>(slots) - 1;
    const Case cases[] = {
        {"dense", all, {}, {}},
        {"lowest last in a block", all, {{4095, -7}}, {}},
        {"lowest first in a block", all, {{4096, -7}}, {}},
        {"equal lowest across a block edge", all, {{4096, -7}, {4095, -7}, {8191, -7}}, {}},
        {"hole in the middle", all, {}, {{65'536, 131'072}}},
        {"hole, lower score behind it", all, {{10'000, -3}}, {{65'536, 131'072}}},
        {"score in data, slot starts in the hole", all, {{170, -5}}, {{4096, 4096}}},
        {"score in the hole, slot starts in data", all, {{84, -5}}, {{4096, 4096}}},
        {"hole to the end, Count beyond it", 1'000'000, {}, {{409'600, 2'000'000}}},
        {"file ends inside a slot", 40'000, {{11'999, -9}}, {}, 20},
        {"Count shorter than the file", 5'000, {{5'001, -9}}, {{8192, 8192}}},
        {"negative Count", -1, {}, {}},
    };
    for (const Case& c : cases) {
        Bytes bytes = RandomSlots(c.count, slots, 7);
        for (const auto& [slot, raw] : c.scores)
            SetScore(bytes, slot, raw);
        bytes.resize(bytes.size() - static_cast<std::size_t>(c.cut));
        WriteFile(bytes);
        for (const auto& [offset, length] : c.holes)
            PunchHole(offset, length);
        const auto reference = test::lowestBySlots(path);
        ASSERT_TRUE(reference) << c.name;
        reporter.messages.clear();
        EXPECT_EQ(store.RetMinScore(), ScoreValue::fromRaw(reference->raw)) << c.name;
        const Bytes before = FileBytes();
        const bool added = store.AddNewRec("New", "Entry", Whole(5));
        if (reference->position == 0) {
            EXPECT_FALSE(added) << c.name;
            EXPECT_EQ(reporter.messages, std::vector<std::string>{BadPosition(0)}) << c.name;
            continue;
        }
        EXPECT_TRUE(added) << c.name;
        const Bytes after = FileBytes();
        const std::size_t offset = static_cast<std::size_t>(reference->position - 1);
        ASSERT_GE(after.size(), offset + 48) << c.name;
        EXPECT_EQ(Bytes(after.begin() + static_cast<std::ptrdiff_t>(offset),
                        after.begin() + static_cast<std::ptrdiff_t>(offset + 48)),
                  concat({slotBytes("New", "Entry", Raw(5))}))
            << c.name;
        EXPECT_EQ(WithSlot(before, static_cast<int>((offset - 10) / 48), "New", "Entry", 5), after)
            << c.name;
        EXPECT_TRUE(reporter.messages.empty()) << c.name;
    }
}

// Publishing on file systems that lack one way or another (FAT, FUSE, NFS), stale files of writers
// that are gone, and copies of the game that stall or have no working lock.

namespace {

// How a file system refuses each way of publishing, with the errors the kernel and FUSE give.
struct Refusal {
    std::string name;
    // Every way before the one that is to work fails: the hard link, the rename without
    // replacing; and perhaps the lock.
    std::vector<std::tuple<test::FileCall, int, int>> failures;
    // The call that publishes in the end.
    test::FileCall publishedBy;
};

std::vector<Refusal> Refusals() {
    using test::FileCall;
    std::vector<Refusal> refusals;
    refusals.push_back({"every way", {}, FileCall::HardLink});
    for (const int error : {EPERM, EOPNOTSUPP, ENOSYS, EINVAL, EMLINK, EACCES})
        refusals.push_back({std::string("no hard link, ") + std::strerror(error),
                            {{FileCall::HardLink, 0, error}},
                            FileCall::RenameNoReplace});
    for (const int error : {EINVAL, ENOSYS, EOPNOTSUPP, EPERM})
        for (const int lockError : {0, ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL})
            refusals.push_back(
                {std::string("no rename without replacing, ") + std::strerror(error) +
                     (lockError ? std::string(", no lock, ") + std::strerror(lockError) : ""),
                 {{FileCall::HardLink, 0, EPERM},
                  {FileCall::RenameNoReplace, 0, error},
                  {FileCall::Lock, 0, lockError}},
                 FileCall::Rename});
    return refusals;
}

} // namespace

TEST_F(SeedingTest, EveryWayOfPublishingFallsBackToTheNext) {
    // However a file system refuses the ways of publishing, one after another, the next way
    // gives the 202 seeded bytes without a message and leaves no other file, for a missing file
    // and for an empty one.
    for (const Refusal& refusal : Refusals()) {
        for (const bool empty : {false, true}) {
            const std::string what = refusal.name + (empty ? ", empty file" : ", missing file");
            std::filesystem::remove(path);
            if (empty)
                WriteFile({});
            test::FaultyFiles refusing;
            for (const auto& [call, nth, error] : refusal.failures)
                if (error != 0)
                    refusing.fail(call, nth, error);
            clsWigganScore fresh(folder.path(), reporter, refusing);
            EXPECT_TRUE(fresh.OpenDatabase()) << what;
            EXPECT_EQ(FileBytes(), test::seededFileBytes()) << what;
            EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"Wiggan.dat"})
                << what;
            // The empty file is always replaced by the last way, which alone may replace.
            const test::FileCall expected = empty ? test::FileCall::Rename : refusal.publishedBy;
            EXPECT_EQ(refusing.count(expected), 1) << what;
            // The file's bytes, then the folder's new name, are synced.
            EXPECT_EQ(refusing.count(test::FileCall::Sync), 2) << what;
            EXPECT_TRUE(reporter.messages.empty()) << what;
            reporter.messages.clear();
        }
    }
}

TEST_F(SeedingTest, EveryWayRefusedIsOneMessage) {
    // When the last way fails too, its reason is shown once and the folder keeps no file.
    test::FaultyFiles refusing;
    refusing.fail(test::FileCall::HardLink, 0, EPERM);
    refusing.fail(test::FileCall::RenameNoReplace, 0, EINVAL);
    refusing.fail(test::FileCall::Rename, 0, EIO);
    clsWigganScore fresh(folder.path(), reporter, refusing);
    EXPECT_TRUE(fresh.OpenDatabase());
    EXPECT_EQ(reporter.messages, std::vector<std::string>{WriteFailure(EIO)});
    EXPECT_TRUE(test::folderEntries(folder.path()).empty());
}

namespace {

// A file system that keeps a write at another place than it was given, as fusefat does with a
// handle that has grown the file.
class MisplacingFiles : public test::FaultyFiles {
public:
    ssize_t pwrite(int fd, const void* bytes, std::size_t size, off_t offset) override {
        return FaultyFiles::pwrite(fd, bytes, size, offset + 1);
    }
};

} // namespace

TEST_F(SeedingTest, FileSystemThatMisplacesWritesGetsNoFile) {
    // Where the new file, read back, does not hold what was written, the seeding shows a write
    // failure and publishes nothing, rather than a file of wrong records that would never be
    // seeded again.
    MisplacingFiles misplacing;
    clsWigganScore fresh(folder.path(), reporter, misplacing);
    EXPECT_TRUE(fresh.OpenDatabase());
    EXPECT_EQ(reporter.messages, std::vector<std::string>{WriteFailure(EIO)});
    EXPECT_TRUE(test::folderEntries(folder.path()).empty());
}

TEST_F(SeedingTest, KilledSeedingLeavesNothingAfterTheNextStart) {
    // A seeding that is killed at any call that writes (creating the temporary or the lock file,
    // writing, syncing, taking the lock, linking, renaming, removing), by each way of publishing,
    // leaves no stray file once the next start has run after its writer's files have grown
    // older than any writer keeps them: it finds the seeded file or seeds it, and nothing else
    // is in the folder.
    using test::FileCall;
    struct Way {
        const char* name;
        std::vector<std::pair<FileCall, int>> refusals;
        // Calls that write, at the least: the temporary file's open, write and sync, the open
        // that reads it back, the ways tried, removing the temporary name, the folder's open and
        // sync; the lock's open and lock, and the lock file's open and removal.
        int calls;
    };
    const Way ways[] = {
        {"link", {}, 8},
        {"rename without replacing", {{FileCall::HardLink, EPERM}}, 8},
        {"rename under the lock",
         {{FileCall::HardLink, EPERM}, {FileCall::RenameNoReplace, EINVAL}},
         11},
        {"rename under the lock file",
         {{FileCall::HardLink, EPERM},
          {FileCall::RenameNoReplace, EINVAL},
          {FileCall::Lock, ENOLCK}},
         13},
    };
    for (const Way& way : ways) {
        int killedAt = 0;
        for (int kill = 1; kill < 100; ++kill) {
            std::filesystem::remove(path);
            test::ChildGroup child;
            child.start([&] {
                test::FaultyFiles refusing;
                for (const auto& [call, error] : way.refusals)
                    refusing.fail(call, 0, error);
                int writes = 0;
                refusing.before = [&](FileCall call) {
                    if (call != FileCall::Read && ++writes == kill)
                        ::raise(SIGKILL);
                };
                test::RecordingReporter childReporter;
                clsWigganScore childStore(folder.path(), childReporter, refusing);
                childStore.OpenDatabase();
                return childReporter.messages.empty() ? 0 : 1;
            });
            child.release();
            const std::vector<int> status = child.wait();
            if (status == std::vector<int>{0})
                break;
            ASSERT_EQ(status, std::vector<int>{-1}) << way.name << ", call " << kill;
            killedAt = kill;
            test::FaultyFiles later;
            later.later = 60;
            clsWigganScore next(folder.path(), reporter, later);
            EXPECT_TRUE(next.OpenDatabase()) << way.name << ", call " << kill;
            EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"Wiggan.dat"})
                << way.name << ", call " << kill;
            EXPECT_EQ(FileBytes(), test::seededFileBytes()) << way.name << ", call " << kill;
        }
        EXPECT_GE(killedAt, way.calls) << way.name;
    }
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(SeedingTest, StrayFilesGoByAgeAlone) {
    // What a writer that is gone left beside the score file is known by its name and goes once it
    // is older than any writer keeps it: temporary files, as this and older versions named them
    // (with hosts and process ids of any length, which are never read as numbers), and the lock
    // file. Younger ones stay, as their writer may still be at work, and so does any other file
    // that merely starts like one. No name ends the program.
    struct Case {
        std::string name;
        bool old;
        bool kept;
    };
    const Case cases[] = {
        {".new-aB3dE9xZ", false, true},
        {".new-Qw7Rt2Yp", true, false},
        {".new-games.example.org-4242-0", false, true},
        {".new-games.example.org-4242-1", true, false},
        {".new-host-9999999999-0", true, false},
        {".new-host-99999999999999999999999-0", true, false},
        {".new-99999999999-7", true, false},
        {".new--1--2", true, false},
        {".new-" + std::string(100, '7'), true, false},
        {".new-" + std::string(101, '7'), true, true},
        {".new-", true, true},
        {".new-other_host-1-0", true, true},
        {".new-h\xc3\xb6st-1-0", true, true},
        {".new-a b", true, true},
        {".newer", true, true},
        {".lock", false, true},
    };
    std::vector<std::string> expected{"Wiggan.dat"};
    for (const Case& c : cases) {
        const std::string name = path + c.name;
        test::writeBytes(name, {1});
        if (c.old) {
            const timespec times[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0) << c.name;
        }
        if (c.kept)
            expected.push_back("Wiggan.dat" + c.name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(test::folderEntries(folder.path()), expected);
    EXPECT_EQ(FileBytes(), test::seededFileBytes());
    EXPECT_TRUE(reporter.messages.empty());

    // Later, the lock file has grown old too.
    files.later = 60;
    expected.erase(std::find(expected.begin(), expected.end(), "Wiggan.dat.lock"));
    expected.erase(std::find(expected.begin(), expected.end(), "Wiggan.dat.new-aB3dE9xZ"));
    expected.erase(
        std::find(expected.begin(), expected.end(), "Wiggan.dat.new-games.example.org-4242-0"));
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(test::folderEntries(folder.path()), expected);
}

TEST_F(ScoreStoreTest, StalledCopyDoesNotOverwriteAnotherEntry) {
    // A copy that stops between its search and its write, holding the lock, while another copy
    // records: the other copy's entry is kept, or it is told that its entry was not recorded;
    // never a success that is lost. With the system's lock the other copy waits in vain; with
    // the lock file it takes over one older than any writer holds it, and the stalled copy, which
    // writes only over the bytes its search read, finds its slot taken and searches again.
    struct Case {
        const char* name;
        int lockError;          // how the system's lock fails, 0 when it works
        std::time_t stoppedFor; // seconds, as the other copy's clock sees them
    };
    const Case cases[] = {
        {"system's lock, 3 s", 0, 3},
        {"system's lock, 30 s", 0, 30},
        {"lock file, 3 s", ENOLCK, 3},
        {"lock file, 30 s", ENOLCK, 30},
    };
    for (const Case& c : cases) {
        WriteSeededFile();
        reporter.messages.clear();
        const pid_t stalled = ::fork();
        ASSERT_GE(stalled, 0);
        if (stalled == 0) {
            test::FaultyFiles stopping;
            if (c.lockError)
                stopping.fail(test::FileCall::Lock, 0, c.lockError);
            bool searched = false;
            bool stopped = false;
            // The search reads; the next open is the write's: stop before it.
            stopping.before = [&](test::FileCall call) {
                if (call == test::FileCall::Read) {
                    searched = true;
                } else if (call == test::FileCall::Open && searched && !stopped) {
                    stopped = true;
                    ::raise(SIGSTOP);
                }
            };
            test::RecordingReporter childReporter;
            clsWigganScore childStore(folder.path(), childReporter, stopping);
            const bool added = childStore.AddNewRec("Ann", "Stalled", Whole(5000));
            ::_exit(added && childReporter.messages.empty() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(stalled, &status, WUNTRACED), stalled) << c.name;
        ASSERT_TRUE(WIFSTOPPED(status)) << c.name;

        test::FaultyFiles other;
        if (c.lockError)
            other.fail(test::FileCall::Lock, 0, c.lockError);
        other.pauses = false;
        other.later = c.stoppedFor;
        clsWigganScore otherStore(folder.path(), reporter, other);
        const bool recorded = otherStore.AddNewRec("Bo", "Waiting", Whole(6000));
        ::kill(stalled, SIGCONT);
        ASSERT_EQ(::waitpid(stalled, &status, 0), stalled) << c.name;
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.name;

        std::vector<ScoreRec> entries;
        for (int index = 0; index < 3; ++index)
            entries.push_back(store.GetRec(index));
        const auto holds = [&](const ScoreRec& rec) {
            return std::find(entries.begin(), entries.end(), rec) != entries.end();
        };
        EXPECT_TRUE(holds(Entry("Ann", "Stalled", 5000))) << c.name;
        if (recorded) {
            EXPECT_TRUE(holds(Entry("Bo", "Waiting", 6000))) << c.name;
            EXPECT_TRUE(reporter.messages.empty()) << c.name;
        } else {
            EXPECT_FALSE(holds(Entry("Bo", "Waiting", 6000))) << c.name;
            EXPECT_EQ(reporter.messages, std::vector<std::string>{InUse(path)}) << c.name;
        }
        // Only a lock file older than any writer holds one is taken over.
        EXPECT_EQ(recorded, c.lockError != 0 && c.stoppedFor > 5) << c.name;
        EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"Wiggan.dat"})
            << c.name;
    }
}

TEST_F(ScoreStoreTest, ThreeCopiesWithoutFileLocksLoseNothing) {
    // Where the system has no locks at all (NFS without its lock service, some FUSE file
    // systems), three copies that record at the same moment, round after round, keep all three
    // entries: the lock file serves instead, and is gone after every round.
    for (const int lockError : {ENOLCK, EOPNOTSUPP}) {
        WriteSeededFile();
        const auto add = [&](int copy) {
            return [&, copy, round = 0]() mutable {
                test::FaultyFiles lockless;
                lockless.fail(test::FileCall::Lock, 0, lockError);
                test::RecordingReporter childReporter;
                clsWigganScore childStore(folder.path(), childReporter, lockless);
                const bool added = childStore.AddNewRec("Copy", std::to_string(copy),
                                                        Whole(2000 + 3 * round + copy));
                ++round;
                return added && childReporter.messages.empty() ? 0 : 1;
            };
        };
        test::RacingChildren children({add(0), add(1), add(2)});
        for (int round = 0; round < 200; ++round) {
            ASSERT_EQ(children.round(), (std::vector<int>{0, 0, 0})) << "round " << round;
            ASSERT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"Wiggan.dat"})
                << "round " << round;
            const Bytes bytes = FileBytes();
            ASSERT_EQ(Bytes(bytes.begin() + 154, bytes.end()), SentinelSlot) << "round " << round;
            std::vector<ScoreValue> scores;
            for (int index = 0; index < 3; ++index)
                scores.push_back(store.GetRec(index).Score);
            std::sort(scores.begin(), scores.end());
            const std::int64_t first = 2000 + 3 * round;
            ASSERT_EQ(scores,
                      (std::vector<ScoreValue>{Whole(first), Whole(first + 1), Whole(first + 2)}))
                << "round " << round << ", " << std::strerror(lockError);
        }
    }
    EXPECT_TRUE(reporter.messages.empty());
}

namespace {

// The system's calls, with the lock failing as it does on NFS: EBADF on a handle that may not
// write, ENOLCK everywhere without the lock service.
class NfsFiles : public test::FaultyFiles {
public:
    bool lockService = true;
    int tryLock(int fd) override {
        const int mode = ::fcntl(fd, F_GETFL) & O_ACCMODE;
        if (!lockService || mode == O_RDONLY) {
            errno = lockService ? EBADF : ENOLCK;
            return -1;
        }
        return FaultyFiles::tryLock(fd);
    }
};

} // namespace

TEST_F(ScoreStoreTest, LockOnNfs) {
    // On NFS the lock is taken on a handle that may write, so it works with the lock service:
    // a copy that holds it keeps another from writing; without the service the lock file serves.
    for (const bool lockService : {true, false}) {
        WriteSeededFile();
        reporter.messages.clear();
        NfsFiles nfs;
        nfs.lockService = lockService;
        nfs.pauses = false;
        clsWigganScore onNfs(folder.path(), reporter, nfs);
        {
            const ScoreFileLock held(path, nfs);
            EXPECT_EQ(std::filesystem::exists(path + ".lock"), !lockService) << lockService;
            EXPECT_FALSE(onNfs.AddNewRec("Ann", "Lee", Whole(1500))) << lockService;
            EXPECT_EQ(reporter.messages, std::vector<std::string>{InUse(path)}) << lockService;
        }
        EXPECT_EQ(FileBytes(), test::seededFileBytes()) << lockService;
        reporter.messages.clear();
        EXPECT_TRUE(onNfs.AddNewRec("Ann", "Lee", Whole(1500))) << lockService;
        EXPECT_EQ(FileBytes(), WithSlot(test::seededFileBytes(), 0, "Ann", "Lee", 1500));
        EXPECT_TRUE(reporter.messages.empty()) << lockService;
        EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"Wiggan.dat"});
    }
}

TEST_F(ScoreStoreTest, StaleLockFileIsTakenOver) {
    // Where the system has no locks, a lock file older than any writer holds one does not delay
    // a new entry, whatever it holds; a younger one is waited for, the entry is then not
    // recorded, and the lock file is never taken away. Neither is anything at its name that is no
    // plain file, which is never followed either.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool old;
        bool recorded;
    };
    const std::string victim = folder.file("victim");
    test::writeBytes(victim, {7});
    const auto plain = [](const std::string& at) { test::writeBytes(at, {'x'}); };
    const auto empty = [](const std::string& at) { test::writeBytes(at, {}); };
    const Case cases[] = {
        {"old", plain, true, true},
        {"old, empty", empty, true, true},
        {"fresh", plain, false, false},
        {"fresh, empty", empty, false, false},
        {"folder", [](const std::string& at) { std::filesystem::create_directory(at); }, true,
         false},
        {"link", [&](const std::string& at) { std::filesystem::create_symlink(victim, at); }, true,
         false},
    };
    files.pauses = false;
    files.fail(test::FileCall::Lock, 0, ENOLCK);
    for (const Case& c : cases) {
        WriteSeededFile();
        reporter.messages.clear();
        const std::string lockFile = path + ".lock";
        c.make(lockFile);
        files.later = c.old ? 60 : 0;
        EXPECT_EQ(store.AddNewRec("Ann", "Lee", Whole(1500)), c.recorded) << c.name;
        files.later = 0;
        EXPECT_EQ(FileBytes(), c.recorded ? WithSlot(test::seededFileBytes(), 0, "Ann", "Lee", 1500)
                                          : test::seededFileBytes())
            << c.name;
        EXPECT_EQ(reporter.messages,
                  c.recorded ? std::vector<std::string>{} : std::vector<std::string>{InUse(path)})
            << c.name;
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(lockFile)), !c.recorded)
            << c.name;
        std::filesystem::remove(lockFile);
        EXPECT_EQ(test::folderEntries(folder.path()),
                  (std::vector<std::string>{"Wiggan.dat", "victim"}))
            << c.name;
    }
    EXPECT_EQ(test::readBytes(victim), Bytes{7});
}

TEST_F(ScoreStoreTest, StaleLockFileRemovedMeanwhileKeepsTheNewOne) {
    // Two waiters that see the same stale lock file: when the first has taken it away and made a
    // fresh one before the second moves it, the second puts the fresh one back and waits for it.
    const std::string lockFile = path + ".lock";
    WriteSeededFile();
    test::writeBytes(lockFile, {'o', 'l', 'd'});
    files.pauses = false;
    files.later = 60;
    files.fail(test::FileCall::Lock, 0, ENOLCK);
    bool swapped = false;
    files.before = [&](test::FileCall call) {
        if (call != test::FileCall::Rename || swapped)
            return;
        swapped = true;
        const std::string made = folder.file("made");
        test::writeBytes(made, {'n', 'e', 'w'});
        const timespec times[2] = {{std::time(nullptr) + 60, 0}, {std::time(nullptr) + 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, made.c_str(), times, 0), 0);
        ASSERT_EQ(::rename(made.c_str(), lockFile.c_str()), 0);
    };
    EXPECT_FALSE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_TRUE(swapped);
    EXPECT_EQ(test::readBytes(lockFile), (Bytes{'n', 'e', 'w'}));
    EXPECT_EQ(reporter.messages, std::vector<std::string>{InUse(path)});
    EXPECT_EQ(FileBytes(), test::seededFileBytes());
    EXPECT_EQ(test::folderEntries(folder.path()),
              (std::vector<std::string>{"Wiggan.dat", "Wiggan.dat.lock"}));

    // Unless the file was replaced, the stale one itself goes.
    files.before = nullptr;
    test::writeBytes(lockFile, {'o', 'l', 'd'});
    reporter.messages.clear();
    EXPECT_TRUE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"Wiggan.dat"});
}

TEST_F(ScoreStoreTest, FileDeletedBetweenOperationsIsSeededAgain) {
    // A file deleted after OpenDatabase, as while the name entry is open, is seeded again by the
    // next operation, and the new entry lands in it.
    ASSERT_TRUE(store.OpenDatabase());
    std::filesystem::remove(path);
    EXPECT_EQ(store.RetMinScore(), Whole(1000));
    std::filesystem::remove(path);
    EXPECT_TRUE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(FileBytes(), WithSlot(test::seededFileBytes(), 0, "Ann", "Lee", 1500));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(SeedingTest, FileSizeLimitIsAWriteFailure) {
    // With the program's own setting for SIGXFSZ, a file-size limit of 0 makes the seeding show
    // the write failure instead of ending the process.
    std::filesystem::remove(path);
    test::ChildGroup child;
    child.start([&] {
        ignoreFileSizeSignal();
        const rlimit size{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &size);
        test::RecordingReporter childReporter;
        clsWigganScore childStore(folder.path(), childReporter);
        childStore.OpenDatabase();
        // The new file's one write fails.
        const std::vector<std::string> expected{WriteFailure(EFBIG)};
        return childReporter.messages == expected ? 0 : 1;
    });
    child.release();
    EXPECT_EQ(child.wait(), std::vector<int>{0});
    EXPECT_TRUE(test::folderEntries(folder.path()).empty());
}

// Where the score file lives.

namespace {

// The system's calls, with the program's folder writable or not.
class FolderAccess : public FileCalls {
public:
    bool writable = true;
    int access(const char*, int) override {
        if (writable)
            return 0;
        errno = EACCES;
        return -1;
    }
};

} // namespace

TEST(ScoreFolderChoice, BesideTheProgramOrInTheDataFolder) {
    // The file stays beside the program when the player may write the one there, or none is
    // there and the player may write the folder, unless the program lies under /usr; otherwise
    // it goes to $XDG_DATA_HOME/wiggan, or ~/.local/share/wiggan when that is unset or not
    // absolute; a HOME that is not absolute counts as unset. A file there that the player may
    // not write, or a link of that name, is not the player's.
    test::TempFolder folder;
    const std::string program = folder.file("program");
    const std::string withFile = folder.file("withFile");
    const std::string withLink = folder.file("withLink");
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(withFile);
    std::filesystem::create_directories(withLink);
    test::writeBytes(withFile + "/Wiggan.dat", test::seededFileBytes());
    std::filesystem::create_symlink(withFile + "/Wiggan.dat", withLink + "/Wiggan.dat");
    const std::string data = folder.file("data");
    const std::string home = folder.file("home");
    struct Case {
        const char* name;
        std::string programFolder;
        bool writable;
        const char* dataHome;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"writable", program, true, data.c_str(), home.c_str(), program},
        {"file there", withFile, true, data.c_str(), home.c_str(), withFile},
        {"file there, read-only", withFile, false, data.c_str(), home.c_str(), data + "/wiggan"},
        {"link there", withLink, true, data.c_str(), home.c_str(), data + "/wiggan"},
        {"read-only", program, false, data.c_str(), home.c_str(), data + "/wiggan"},
        {"read-only, no XDG_DATA_HOME", program, false, nullptr, home.c_str(),
         home + "/.local/share/wiggan"},
        {"read-only, relative XDG_DATA_HOME", program, false, "data", home.c_str(),
         home + "/.local/share/wiggan"},
        {"read-only, neither variable", program, false, nullptr, nullptr, program},
        {"read-only, relative HOME", program, false, nullptr, "home", program},
        {"read-only, both relative", program, false, "data", "home", program},
        {"read-only, empty HOME", program, false, nullptr, "", program},
        {"under /usr", "/usr/lib/wiggan", true, data.c_str(), home.c_str(), data + "/wiggan"},
        {"under /usr, file there", "/usr/games", true, data.c_str(), home.c_str(),
         data + "/wiggan"},
        {"/usrlocal is no /usr", "/usrlocal/wiggan", true, data.c_str(), home.c_str(),
         "/usrlocal/wiggan"},
    };
    for (const Case& c : cases) {
        FolderAccess calls;
        calls.writable = c.writable;
        EXPECT_EQ(chooseScoreFolderFor(c.programFolder, c.dataHome, c.home, calls), c.expected)
            << c.name;
    }
}

TEST(ScoreFolderChoice, DataFolderIsCreatedForThePlayerAlone) {
    // Every missing folder on the way to the data folder is made with mode 0700; one that exists
    // keeps its mode, and the store then seeds its file there.
    test::TempFolder folder;
    const std::string home = folder.file("home");
    std::filesystem::create_directories(home);
    ::chmod(home.c_str(), 0755);
    FolderAccess calls;
    calls.writable = false;
    const std::string chosen =
        chooseScoreFolderFor(folder.file("program"), nullptr, home.c_str(), calls);
    ASSERT_EQ(chosen, home + "/.local/share/wiggan");
    for (const std::string& made : {home + "/.local", home + "/.local/share", chosen}) {
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_mode & 07777, 0700u) << made;
    }
    struct stat info {};
    ASSERT_EQ(::stat(home.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);

    test::RecordingReporter reporter;
    clsWigganScore store(chosen, reporter);
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(test::readBytes(chosen + "/Wiggan.dat"), test::seededFileBytes());
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(ScoreFolderChoice, FileBesideTheProgramThatThePlayerCannotWrite) {
    // A root-owned score file of mode 0644 beside a program in a folder that the player cannot
    // write is not chosen: the player's scores go to the data folder and are kept across two
    // starts, without a message, and the file beside the program stays as it is. Played by the
    // user nobody, so only when the tests run as root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to play as another user";
    test::TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    const std::string program = folder.file("program");
    const std::string data = folder.file("data");
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(data);
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
    const std::string beside = program + "/Wiggan.dat";
    test::writeBytes(beside, test::seededFileBytes());
    ASSERT_EQ(::chmod(beside.c_str(), 0644), 0);

    test::ChildGroup player;
    player.start([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 2;
        for (int start = 0; start < 2; ++start) {
            const std::string chosen = chooseScoreFolderFor(program, data.c_str(), nullptr);
            if (chosen != data + "/wiggan")
                return 3;
            test::RecordingReporter reporter;
            clsWigganScore store(chosen, reporter);
            if (!store.OpenDatabase())
                return 4;
            if (start == 0 && !store.AddNewRec("No", "Body", Whole(5000)))
                return 5;
            if (start == 1 && store.GetRec(0) != Entry("No", "Body", 5000))
                return 6;
            if (!reporter.messages.empty())
                return 7;
        }
        return 0;
    });
    player.release();
    EXPECT_EQ(player.wait(), std::vector<int>{0});
    EXPECT_EQ(test::readBytes(beside), test::seededFileBytes());
    Bytes expected = test::seededFileBytes();
    const Bytes entry = slotBytes("No", "Body", Raw(5000));
    std::copy(entry.begin(), entry.end(), expected.begin() + 10);
    EXPECT_EQ(test::readBytes(data + "/wiggan/Wiggan.dat"), expected);
}

TEST_F(ScoreStoreTest, PlantedLinksAreNeverFollowed) {
    // A link planted at the score file's name, to a file of the player's or to none, is never
    // followed: every operation says why it cannot use it, nothing is created or written through
    // it, and it stays a link.
    const std::string victim = folder.file("victim");
    const std::string loop =
        "Cannot check the score file " + Quoted() + ": Too many levels of symbolic links";
    const std::string open =
        "Cannot open the score file " + Quoted() + ": Too many levels of symbolic links";
    for (const bool victimThere : {true, false}) {
        reporter.messages.clear();
        std::filesystem::remove(victim);
        if (victimThere)
            test::writeBytes(victim, test::seededFileBytes());
        std::filesystem::create_symlink(victim, path);
        EXPECT_FALSE(store.OpenDatabase()) << victimThere;
        EXPECT_EQ(store.RetMinScore(), Whole(-1)) << victimThere;
        EXPECT_EQ(store.RecCount(), 0) << victimThere;
        EXPECT_EQ(store.GetRec(0), ScoreRec{}) << victimThere;
        EXPECT_FALSE(store.AddNewRec("Ann", "Lee", Whole(1500))) << victimThere;
        EXPECT_FALSE(store.AddWigganRec("Ann", "Lee", Whole(1500))) << victimThere;
        EXPECT_EQ(reporter.messages, (std::vector<std::string>{loop, open, open, open, open, open}))
            << victimThere;
        EXPECT_TRUE(std::filesystem::is_symlink(path)) << victimThere;
        EXPECT_EQ(std::filesystem::exists(victim), victimThere);
        if (victimThere) {
            EXPECT_EQ(test::readBytes(victim), test::seededFileBytes());
        }
        std::filesystem::remove(path);
    }
}

TEST_F(ScoreStoreTest, FolderThatIsNotThePlayersOwn) {
    // A score folder that is a link, or a real folder that another user owns, is not used: the
    // seeding shows its five messages of an unusable folder, every other operation one, and
    // nothing is written there.
    const std::string elsewhere = folder.file("elsewhere");
    std::filesystem::create_directory(elsewhere);
    const std::string linked = folder.file("linked");
    std::filesystem::create_directory_symlink(elsewhere, linked);
    const std::string foreign = folder.file("foreign");
    std::filesystem::create_directory(foreign);
    struct Case {
        std::string folder;
        std::string reason;
        std::string real;
    };
    std::vector<Case> cases = {{linked, "Too many levels of symbolic links", elsewhere}};
    if (::geteuid() == 0 && ::chown(foreign.c_str(), 65534, 65534) == 0)
        cases.push_back({foreign, "Permission denied", foreign});
    for (const Case& c : cases) {
        reporter.messages.clear();
        clsWigganScore refused(c.folder, reporter, files);
        const std::string message =
            "Cannot open the score file \"" + refused.FilePath() + "\": " + c.reason;
        EXPECT_TRUE(refused.OpenDatabase()) << c.folder;
        EXPECT_EQ(reporter.messages, std::vector<std::string>(5, message)) << c.folder;
        reporter.messages.clear();
        EXPECT_EQ(refused.RetMinScore(), Whole(-1)) << c.folder;
        EXPECT_FALSE(refused.AddNewRec("Ann", "Lee", Whole(1500))) << c.folder;
        EXPECT_EQ(reporter.messages, std::vector<std::string>(2, message)) << c.folder;
        EXPECT_TRUE(std::filesystem::is_empty(c.real)) << c.folder;
    }
}

} // namespace
} // namespace wiggan
