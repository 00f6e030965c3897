// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/ScoreFile.h"

#include "support/ScoreFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace wiggan {
namespace {

using test::Bytes;

class ScoreFileTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::FaultyFiles files;
    std::string path = folder.file("Wiggan.dat");

    template <std::size_t N> std::array<unsigned char, N> ReadAt(ScoreFile& file, int position) {
        std::array<unsigned char, N> bytes;
        bytes.fill(0xAA);
        file.read(position, bytes);
        return bytes;
    }

    static std::string FailureOf(auto&& action) {
        try {
            action();
        } catch (const ScoreError& error) {
            return error.what();
        }
        return "no failure";
    }
};

TEST_F(ScoreFileTest, OpenCreatesAMissingFileEmpty) {
    // Opening a file that does not exist creates it with no bytes.
    ScoreFile file(path);
    file.open();
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.size(), 0);
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_TRUE(test::readBytes(path).empty());
}

TEST_F(ScoreFileTest, OpenNeverTruncates) {
    // An existing file keeps every byte through an open, a close and a short write at its start.
    test::writeBytes(path, {1, 2, 3, 4, 5, 6, 7, 8});
    ScoreFile file(path);
    file.open();
    file.write(1, std::array<unsigned char, 2>{9, 9});
    file.close();
    EXPECT_EQ(test::readBytes(path), (Bytes{9, 9, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ScoreFileTest, PositionsAreOneBased) {
    // Position p is the byte at offset p - 1.
    test::writeBytes(path, {10, 11, 12, 13});
    ScoreFile file(path);
    file.open();
    EXPECT_EQ((ReadAt<2>(file, 1)), (std::array<unsigned char, 2>{10, 11}));
    EXPECT_EQ((ReadAt<2>(file, 3)), (std::array<unsigned char, 2>{12, 13}));
}

TEST_F(ScoreFileTest, BytesPastTheEndReadAsZeros) {
    // A read that runs past the end keeps the bytes that exist and gives zeros for the rest,
    // without a failure; one wholly behind the end gives zeros only.
    test::writeBytes(path, {1, 2, 3});
    ScoreFile file(path);
    file.open();
    EXPECT_EQ((ReadAt<5>(file, 2)), (std::array<unsigned char, 5>{2, 3, 0, 0, 0}));
    EXPECT_EQ((ReadAt<4>(file, 4)), (std::array<unsigned char, 4>{}));
    EXPECT_EQ((ReadAt<4>(file, 1000)), (std::array<unsigned char, 4>{}));
    EXPECT_EQ(file.size(), 3) << "reading never makes the file grow";
}

TEST_F(ScoreFileTest, ReadingAndWritingMoveTheCurrentPosition) {
    // The current position starts at 1 and lies behind the last byte read or written.
    test::writeBytes(path, {1, 2, 3, 4, 5, 6});
    ScoreFile file(path);
    file.open();
    std::array<unsigned char, 2> bytes{};
    file.read(bytes);
    EXPECT_EQ(bytes, (std::array<unsigned char, 2>{1, 2}));
    file.read(bytes);
    EXPECT_EQ(bytes, (std::array<unsigned char, 2>{3, 4}));
    file.write(std::array<unsigned char, 1>{7});
    file.read(bytes);
    EXPECT_EQ(bytes, (std::array<unsigned char, 2>{6, 0})) << "behind the write at 5";
    file.read(2, bytes);
    file.read(bytes);
    EXPECT_EQ(bytes, (std::array<unsigned char, 2>{4, 7})) << "behind the read at 2";
    file.close();
    EXPECT_EQ(test::readBytes(path), (Bytes{1, 2, 3, 4, 7, 6}));
}

TEST_F(ScoreFileTest, WriteJustPastTheEndAppends) {
    // A write that starts right behind the last byte makes the file grow by its length.
    test::writeBytes(path, {1, 2});
    ScoreFile file(path);
    file.open();
    file.write(3, std::array<unsigned char, 3>{3, 4, 5});
    EXPECT_EQ(file.size(), 5);
    file.close();
    EXPECT_EQ(test::readBytes(path), (Bytes{1, 2, 3, 4, 5}));
}

TEST_F(ScoreFileTest, WriteFurtherPastTheEndLeavesZeros) {
    // The gap that a write leaves behind the old end reads as zeros.
    test::writeBytes(path, {1});
    ScoreFile file(path);
    file.open();
    file.write(4, std::array<unsigned char, 1>{4});
    file.close();
    EXPECT_EQ(test::readBytes(path), (Bytes{1, 0, 0, 4}));
}

TEST_F(ScoreFileTest, PositionsBelowOneFail) {
    // A read or write at position 0 or below is a bad-position failure that names the file and
    // leaves the file alone.
    test::writeBytes(path, {1, 2, 3});
    ScoreFile file(path);
    file.open();
    for (const std::int64_t position : {0, -1, -37}) {
        std::array<unsigned char, 2> bytes{};
        const std::string expected = "Bad record position " + std::to_string(position) +
                                     " in the score file \"" + path + "\".";
        EXPECT_EQ(FailureOf([&] { file.read(position, bytes); }), expected);
        EXPECT_EQ(FailureOf([&] { file.write(position, bytes); }), expected);
    }
    file.close();
    EXPECT_EQ(test::readBytes(path), (Bytes{1, 2, 3}));
}

TEST_F(ScoreFileTest, SecondHandleOnAnOpenFile) {
    // Two handles on one file work side by side and see each other's writes.
    test::writeBytes(path, {1, 2, 3});
    ScoreFile first(path);
    ScoreFile second(path);
    first.open();
    second.open();
    second.write(1, std::array<unsigned char, 1>{9});
    EXPECT_EQ((ReadAt<3>(first, 1)), (std::array<unsigned char, 3>{9, 2, 3}));
    second.close();
    EXPECT_EQ((ReadAt<1>(first, 3)), (std::array<unsigned char, 1>{3}));
}

TEST_F(ScoreFileTest, OpenFailuresNameTheFileAndTheReason) {
    // A file that cannot be opened fails with the system's reason.
    test::writeBytes(folder.file("plain"), {});
    const std::string underFile = folder.file("plain") + "/Wiggan.dat";
    EXPECT_EQ(FailureOf([&] { ScoreFile(underFile).open(); }),
              "Cannot open the score file \"" + underFile + "\": Not a directory");

    std::filesystem::create_directory(path);
    EXPECT_EQ(FailureOf([&] { ScoreFile(path).open(); }),
              "Cannot open the score file \"" + path + "\": Is a directory");
}

TEST_F(ScoreFileTest, ReadAndWriteFailuresNameTheFileAndTheReason) {
    // A handle that cannot read or write reports the system's reason for it.
    ScoreFile full("/dev/full");
    full.open();
    EXPECT_EQ(FailureOf([&] { full.write(1, std::array<unsigned char, 1>{1}); }),
              "Cannot write the score file \"/dev/full\": No space left on device");

    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    ScoreFile fifo(path);
    fifo.open();
    std::array<unsigned char, 4> bytes{};
    EXPECT_EQ(FailureOf([&] { fifo.read(1, bytes); }),
              "Cannot read the score file \"" + path + "\": Illegal seek");
}

TEST_F(ScoreFileTest, ClosedHandleFails) {
    // A handle that is not open fails instead of touching some other file.
    ScoreFile file(path);
    std::array<unsigned char, 1> bytes{};
    EXPECT_NE(FailureOf([&] { file.read(1, bytes); }), "no failure");
    EXPECT_NE(FailureOf([&] { file.write(1, bytes); }), "no failure");
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ScoreRecords, HeaderLayout) {
    // The header is the 6 bytes of Magic followed by Count as little-endian 32 bits.
    ScoreHeader header;
    header.Magic = FixedText<6>::fromUtf8("Scores");
    header.Count = 3;
    const HeaderBytes expected = {0x53, 0x63, 0x6F, 0x72, 0x65, 0x73, 0x03, 0x00, 0x00, 0x00};
    EXPECT_EQ(encodeHeader(header), expected);
    EXPECT_EQ(decodeHeader(expected), header);

    header.Count = -1;
    EXPECT_EQ(decodeHeader(encodeHeader(header)).Count, -1);
    const HeaderBytes huge = {'S', 'c', 'o', 'r', 'e', 's', 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(decodeHeader(huge).Count, 2'147'483'647);
    const HeaderBytes lowest = {'S', 'c', 'o', 'r', 'e', 's', 0x00, 0x00, 0x00, 0x80};
    EXPECT_EQ(decodeHeader(lowest).Count, -2'147'483'647 - 1);
}

TEST(ScoreRecords, RecordLayout) {
    // A record is 20 + 20 bytes of names and the score's raw value as little-endian 64 bits.
    struct Case {
        std::int64_t raw;
        std::array<unsigned char, 8> bytes;
    };
    const Case cases[] = {
        {10'000'000, {0x80, 0x96, 0x98, 0x00, 0x00, 0x00, 0x00, 0x00}},      // 1000
        {100'000'000'000, {0x00, 0xE8, 0x76, 0x48, 0x17, 0x00, 0x00, 0x00}}, // 10,000,000
        {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0x0102030405060708, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
    };
    for (const Case& c : cases) {
        ScoreRec rec;
        rec.FirstName = FixedText<20>::fromUtf8("Dovi");
        rec.LastName = FixedText<20>::fromUtf8("Kalmetu");
        rec.Score = ScoreValue::fromRaw(c.raw);
        const Bytes expected = test::slotBytes("Dovi", "Kalmetu", c.raw);
        const RecBytes bytes = encodeRec(rec);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), bytes.begin() + 40));
        EXPECT_EQ(decodeRec(bytes), rec);
    }
}

TEST_F(ScoreFileTest, NewFileIsSeenOnlyOncePublished) {
    // A new file is written under a temporary name and has the path only once it is whole, by
    // each way of publishing; nothing else stays in the folder.
    for (const test::FileCall way :
         {test::FileCall::HardLink, test::FileCall::RenameNoReplace, test::FileCall::Rename}) {
        std::filesystem::remove(path);
        test::FaultyFiles refusing;
        if (way != test::FileCall::HardLink)
            refusing.fail(test::FileCall::HardLink, 0, EPERM);
        if (way == test::FileCall::Rename)
            refusing.fail(test::FileCall::RenameNoReplace, 0, EINVAL);
        std::vector<std::string> seen;
        refusing.before = [&](test::FileCall call) {
            if (call == way)
                seen = test::folderEntries(folder.path());
        };
        {
            TemporaryFile file(path, refusing);
            EXPECT_TRUE(file.publish(std::array<unsigned char, 3>{1, 2, 3}));
        }
        EXPECT_EQ(test::readBytes(path), (Bytes{1, 2, 3}));
        EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"Wiggan.dat"});
        ASSERT_FALSE(seen.empty()) << static_cast<int>(way);
        // Before the rename over a missing name, the lock has made it, empty.
        const std::size_t expected = way == test::FileCall::Rename ? 2 : 1;
        EXPECT_EQ(seen.size(), expected);
        EXPECT_TRUE(seen.back().starts_with("Wiggan.dat.new-")) << seen.back();
        EXPECT_EQ(refusing.count(way), 1);
    }
}

TEST_F(ScoreFileTest, PublishKeepsAFileThatIsThere) {
    // Publishing never replaces a file with content, by whichever way, and a file never
    // published leaves nothing.
    for (const bool links : {true, false}) {
        test::FaultyFiles refusing;
        if (!links) {
            refusing.fail(test::FileCall::HardLink, 0, EPERM);
            refusing.fail(test::FileCall::RenameNoReplace, 0, EINVAL);
        }
        test::writeBytes(path, {9});
        {
            TemporaryFile file(path, refusing);
            EXPECT_FALSE(file.publish(std::array<unsigned char, 3>{1, 2, 3})) << links;
        }
        EXPECT_EQ(test::readBytes(path), (Bytes{9})) << links;
        { const TemporaryFile dropped(folder.file("Other.dat"), refusing); }
        EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"Wiggan.dat"});
    }
}

TEST_F(ScoreFileTest, HolesAndData) {
    // NextData skips a hole and NextHole finds where the data ends; behind the last data only the
    // end remains.
    test::writeBytes(path, {});
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    const std::array<unsigned char, 4096> block{};
    ASSERT_EQ(::pwrite(fd, block.data(), block.size(), 0), 4096);
    ASSERT_EQ(::pwrite(fd, block.data(), block.size(), 65'536), 4096);
    ASSERT_EQ(::ftruncate(fd, 262'144), 0);
    ::close(fd);
    ScoreFile file(path);
    file.open();
    const std::int64_t end = file.size();
    EXPECT_EQ(file.nextData(100, end), 100);
    const std::int64_t holeStart = file.nextHole(100, end);
    if (holeStart == end)
        GTEST_SKIP() << "this file system shows no holes";
    EXPECT_EQ(holeStart, 4096);
    EXPECT_EQ(file.nextData(5000, end), 65'536);
    EXPECT_EQ(file.nextHole(65'536, end), 69'632);
    EXPECT_EQ(file.nextData(70'000, end), end);
    EXPECT_EQ(file.nextData(end + 10, end), end);
}

TEST_F(ScoreFileTest, OneLockAtATime) {
    // While one writer holds the lock another waits about a second in vain and is told that the
    // file is in use, on a missing score file (which the lock makes empty) as on a present one,
    // with the system's locks and with the lock file where there are none; the lock goes with its
    // holder, and nothing of it stays in the folder.
    files.pauses = false;
    for (const int noLocks : {0, ENOLCK}) {
        std::filesystem::remove(path);
        test::FaultyFiles calls;
        calls.pauses = false;
        if (noLocks)
            calls.fail(test::FileCall::Lock, 0, noLocks);
        for (int round = 0; round < 2; ++round) {
            {
                const ScoreFileLock lock(path, calls);
                EXPECT_TRUE(std::filesystem::is_regular_file(path)) << noLocks;
                EXPECT_EQ(test::folderEntries(folder.path()).size(), noLocks ? 2u : 1u);
                EXPECT_EQ(FailureOf([&] { ScoreFileLock(path, calls); }),
                          "The score file \"" + path +
                              "\" is in use by another copy of Wiggan; the entry was not recorded.")
                    << noLocks;
            }
            EXPECT_EQ(test::folderEntries(folder.path()), std::vector<std::string>{"Wiggan.dat"});
        }
    }
}

TEST_F(ScoreFileTest, LockNeedsAFileThatCanBeWritten) {
    // The lock is taken on a handle that may write: a file that cannot be opened so fails as
    // its open does.
    std::filesystem::create_directory(path);
    EXPECT_EQ(FailureOf([&] { ScoreFileLock(path, files); }),
              "Cannot open the score file \"" + path + "\": Is a directory");
}

TEST(ScoreRecords, CheckedRange) {
    // checked<T> passes every value of T and throws the caller's failure for anything outside.
    const auto fail = [] { return ScoreError("out"); };
    EXPECT_EQ(checked<std::int16_t>(32'767, fail), 32'767);
    EXPECT_EQ(checked<std::int16_t>(-32'768, fail), -32'768);
    EXPECT_THROW(checked<std::int16_t>(32'768, fail), ScoreError);
    EXPECT_THROW(checked<std::int16_t>(-32'769, fail), ScoreError);
    EXPECT_EQ(checked<std::int32_t>(2'147'483'647, fail), 2'147'483'647);
    EXPECT_THROW(checked<std::int32_t>(2'147'483'648, fail), ScoreError);
    EXPECT_THROW(checked<std::int32_t>(-2'147'483'649, fail), ScoreError);
}

TEST(ScoreRecords, LayoutConstants) {
    // The header is 10 bytes and each slot 48, with Count at 6, LastName at 20 and Score at 40.
    ScoreRec rec;
    rec.LastName = FixedText<NameLength>::fromUtf8("L");
    rec.Score = ScoreValue::fromRaw(0x55);
    const RecBytes bytes = encodeRec(rec);
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(SlotSize));
    EXPECT_EQ(bytes[LastNameOffset], 'L');
    EXPECT_EQ(bytes[ScoreOffset], 0x55);
    EXPECT_EQ(decodeScore(bytes.data()), rec.Score);
    EXPECT_EQ(HeaderBytes{}.size(), static_cast<std::size_t>(HeaderSize));
    EXPECT_EQ(CountOffset, 6);
    EXPECT_EQ(FirstSlotPosition, 11);
}

} // namespace
} // namespace wiggan
