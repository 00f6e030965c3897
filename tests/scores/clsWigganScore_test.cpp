// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/clsWigganScore.h"

#include "scoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace wiggan {
namespace {

using test::Bytes;
using test::Concat;
using test::HeaderBytesOf;
using test::SlotBytes;

constexpr std::int64_t Raw(std::int64_t whole) {
    return whole * 10'000;
}
constexpr ScoreValue Whole(std::int64_t whole) {
    return ScoreValue::fromWhole(whole);
}

const Bytes SeedSlot = SlotBytes("Dovi", "Kalmetu", Raw(1000));
const Bytes SentinelSlot = SlotBytes("Max", "Value", Raw(10'000'000));

class ScoreStoreTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::RecordingReporter reporter;
    clsWigganScore store{folder.path(), reporter};
    std::string path = folder.file("Wiggan.dat");

    Bytes FileBytes() const { return test::ReadBytes(path); }
    void WriteFile(const Bytes& bytes) const { test::WriteBytes(path, bytes); }
    void WriteSeededFile() const { WriteFile(test::SeededFileBytes()); }

    // A file whose three entries score `a`, `b` and `c`, followed by the sentinel.
    void WriteEntries(std::int64_t a, std::int64_t b, std::int64_t c) const {
        WriteFile(
            Concat({HeaderBytesOf("Scores", 3), SlotBytes("A", "One", Raw(a)),
                    SlotBytes("B", "Two", Raw(b)), SlotBytes("C", "Three", Raw(c)), SentinelSlot}));
    }

    // The file with `slot` replaced by an entry `first` `last` scoring `whole`.
    static Bytes WithSlot(Bytes bytes, int slot, const std::string& first, const std::string& last,
                          std::int64_t whole) {
        const Bytes rec = SlotBytes(first, last, Raw(whole));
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
    EXPECT_EQ(ProgramFolder(), program.parent_path().string());
    clsWigganScore beside(reporter);
    EXPECT_EQ(beside.FilePath(), (program.parent_path() / "Wiggan.dat").string());
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, MissingFileIsSeeded) {
    // A missing file is created with the three seed entries and the sentinel, byte for byte.
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(FileBytes(), test::SeededFileBytes());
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
    EXPECT_EQ(FileBytes(), test::SeededFileBytes()) << "reading writes nothing";
}

TEST_F(ScoreStoreTest, PresentFileIsNeverSeededAgain) {
    // Opening a file that exists only reads its header, valid or not.
    WriteSeededFile();
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(FileBytes(), test::SeededFileBytes());

    const Bytes valid = Concat({HeaderBytesOf("Scores", 0)});
    WriteFile(valid);
    EXPECT_TRUE(store.OpenDatabase());
    EXPECT_EQ(FileBytes(), valid);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, MagicIsComparedExactly) {
    // A header that does not spell "Scores" exactly, case included, makes the file invalid
    // without a message, and the file stays as it is.
    for (const char* magic : {"scores", "SCORES", "ScoreS", "Score ", "Scorez"}) {
        Bytes bytes = test::SeededFileBytes();
        std::copy(magic, magic + 6, bytes.begin());
        WriteFile(bytes);
        EXPECT_FALSE(store.OpenDatabase()) << magic;
        EXPECT_EQ(FileBytes(), bytes) << magic;
    }
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, OtherOperationsIgnoreMagic) {
    // Only OpenDatabase looks at Magic: the others use Count as it reads.
    Bytes bytes = test::SeededFileBytes();
    bytes[0] = 's';
    WriteFile(bytes);
    EXPECT_EQ(store.RecCount(), 3);
    EXPECT_EQ(store.RetMinScore(), Whole(1000));
    EXPECT_EQ(store.GetRec(2), Entry("Dovi", "Kalmetu", 1000));
    EXPECT_TRUE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(FileBytes(), WithSlot(bytes, 0, "Ann", "Lee", 1500));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, NewEntriesReplaceTheFirstLowestSlot) {
    // AddNewRec overwrites the first slot with the lowest score: slot 0, then slot 1 of the
    // remaining seed entries.
    ASSERT_TRUE(store.OpenDatabase());
    Bytes expected = test::SeededFileBytes();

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
    EXPECT_EQ(FileBytes(), test::SeededFileBytes());
}

TEST_F(ScoreStoreTest, EmptyFile) {
    // An empty file reads as Magic of zeros and Count 0: invalid, no entries, lowest score 0, and a
    // new entry goes to slot 0.
    WriteFile({});
    EXPECT_FALSE(store.OpenDatabase());
    EXPECT_EQ(store.RecCount(), 0);
    EXPECT_EQ(store.RetMinScore(), Whole(0));
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_TRUE(FileBytes().empty()) << "reading never writes";

    EXPECT_EQ(store.GetRec(0), ScoreRec{});
    EXPECT_EQ(reporter.messages, std::vector<std::string>{BadPosition(-1)});

    reporter.messages.clear();
    EXPECT_TRUE(store.AddNewRec("Ann", "Lee", Whole(100)));
    EXPECT_EQ(FileBytes(), Concat({Bytes(10, 0), SlotBytes("Ann", "Lee", Raw(100))}));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, NegativeCount) {
    // With Count -1 no slot is searched: the lowest score is the search's start value and a new
    // entry fails on the bad position 0.
    const Bytes bytes = Concat({HeaderBytesOf("Scores", -1), SeedSlot, SeedSlot});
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
    WriteFile(Concat({HeaderBytesOf("Scores", 40'000), SeedSlot}));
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
        WriteFile(HeaderBytesOf("Scores", c.count));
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
    Bytes bytes = HeaderBytesOf("Scores", count);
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
              WithSlot(test::SeededFileBytes(), 0, "ABCDEFGHIJKLMNOPQRST", "Lee", 1500));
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
    WriteFile(HeaderBytesOf("Scores", 0));
    EXPECT_TRUE(store.AddWigganRec("Ann", "Lee", Whole(5)));
    EXPECT_TRUE(store.AddWigganRec("Bo", "Dee", Whole(6)));
    EXPECT_EQ(FileBytes(), Concat({HeaderBytesOf("Scores", 2), SlotBytes("Ann", "Lee", Raw(5)),
                                   SlotBytes("Bo", "Dee", Raw(6))}));

    const Bytes invalid = Concat({HeaderBytesOf("Scorez", 0)});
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
        const Bytes bytes = HeaderBytesOf("Scores", c.count);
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
        Bytes bytes = test::SeededFileBytes();
        std::copy_n(HeaderBytesOf("Scores", count).begin(), 10, bytes.begin());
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
        const Bytes bytes = Concat({HeaderBytesOf("Scores", 40'000'000), SeedSlot,
                                    SlotBytes("Low", "Score", Raw(low)), SeedSlot});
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
        const Bytes bytes = Concat({HeaderBytesOf("Scores", count), SeedSlot, SeedSlot});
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
    EXPECT_EQ(FileBytes(), Concat({seven, Bytes(3, 0), SlotBytes("Ann", "Lee", Raw(1500))}));

    WriteFile({'S', 'c', 'o', 'r'});
    EXPECT_FALSE(store.OpenDatabase());
    EXPECT_EQ(store.RecCount(), 0);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ScoreStoreTest, RecordCutShort) {
    // A record whose last bytes are missing reads the bytes that exist and zeros for the rest.
    Bytes bytes = test::SeededFileBytes();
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
    test::WriteBytes(folder.file("plain"), {});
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
    const int error = test::LockFolder(locked);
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
    const int error = test::LockFile(path);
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
    EXPECT_EQ(FileBytes(), test::SeededFileBytes());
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
    // A file whose writes fail makes AddNewRec report the write's reason and give false.
    std::filesystem::create_symlink("/dev/full", path);
    EXPECT_EQ(store.RetMinScore(), Whole(0));
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_FALSE(store.AddNewRec("Ann", "Lee", Whole(1500)));
    EXPECT_EQ(reporter.messages, std::vector<std::string>{"Cannot write the score file " +
                                                          Quoted() + ": No space left on device"});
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

} // namespace
} // namespace wiggan
