// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The score file: its records, their byte layout, and byte-addressed access to the file.
#pragma once

#include "scores/cp1252.h"
#include "scores/fileCalls.h"
#include "values/values.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wiggan {

// A fixed text of N characters, held as N bytes of Windows-1252 as in the file.
template <std::size_t N> struct FixedText {
    std::array<char, N> bytes{};

    // Encodes UTF-8 to Windows-1252 ("?" for what it lacks), cut to N characters and filled up
    // with spaces.
    static FixedText fromUtf8(std::string_view text);
    // All N characters, trailing spaces and zero bytes included.
    std::string toUtf8() const;
    bool operator==(const FixedText&) const = default;
};

template <std::size_t N> FixedText<N> FixedText<N>::fromUtf8(std::string_view text) {
    FixedText fixed;
    cp1252::EncodeFixed(text, fixed.bytes.data(), N);
    return fixed;
}

template <std::size_t N> std::string FixedText<N>::toUtf8() const {
    return cp1252::DecodeToUtf8(bytes.data(), N);
}

// The layout of the file: a header, then slots of one record each, little-endian, no gaps.
inline constexpr std::size_t MagicLength = 6;
inline constexpr std::size_t NameLength = 20;
inline constexpr std::int32_t HeaderSize = 10;
inline constexpr std::int32_t CountOffset = 6;
inline constexpr std::int32_t SlotSize = 48;
inline constexpr std::int32_t LastNameOffset = 20;
inline constexpr std::int32_t ScoreOffset = 40;
// Positions are 1-based: slot 0 starts right behind the header.
inline constexpr std::int32_t FirstSlotPosition = HeaderSize + 1;
inline constexpr std::int64_t MaxPosition = std::numeric_limits<std::int32_t>::max();

struct ScoreHeader {
    FixedText<MagicLength> Magic;
    std::int32_t Count = 0;
    bool operator==(const ScoreHeader&) const = default;
};

struct ScoreRec {
    FixedText<NameLength> FirstName;
    FixedText<NameLength> LastName;
    ScoreValue Score;
    bool operator==(const ScoreRec&) const = default;
};

// A failure inside a store operation; what() is the text the user is shown.
class ScoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `"path"` as the failure texts name the file.
std::string QuotedPath(const std::string& path);
ScoreError OverflowError(const std::string& path, const std::string& detail);
// A slot position, or the one behind it, that no longer fits in 32 bits.
ScoreError PositionOverflowError(const std::string& path);

// The value as a T; outside T's range, the failure that `overflow()` makes is thrown.
template <class T, class Overflow> T checked(std::int64_t value, Overflow&& overflow) {
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw overflow();
    return static_cast<T>(value);
}

using HeaderBytes = std::array<unsigned char, HeaderSize>;
using RecBytes = std::array<unsigned char, SlotSize>;

// Little-endian numbers, texts one byte per character, no gaps.
HeaderBytes EncodeHeader(const ScoreHeader& header);
ScoreHeader DecodeHeader(const HeaderBytes& bytes);
RecBytes EncodeRec(const ScoreRec& rec);
ScoreRec DecodeRec(const RecBytes& bytes);
// The score of the record whose bytes start at `slot`.
ScoreValue DecodeScore(const unsigned char* slot);

// One open handle on a file. Positions are 1-based; bytes past the end read as zeros; a write past
// the end makes the file grow. Every failure throws ScoreError naming the file.
class ScoreFile {
public:
    explicit ScoreFile(std::string path, FileCalls& calls = SystemFileCalls());
    ~ScoreFile();
    ScoreFile(const ScoreFile&) = delete;
    ScoreFile& operator=(const ScoreFile&) = delete;

    // Read and write, created empty when missing, never truncated; the current position is 1.
    void Open();
    // A new empty file in the path's folder that nobody else takes for the score file until
    // Publish gives it the path: one without a name where the system has them, otherwise one
    // named like temporaryPrefix. The file is locked from the start; nothing is written to it
    // once it is read back before publishing, so the lock need not last beyond that.
    void OpenTemporary();
    // Gives the temporary file the path when no file is there or the one there is still empty;
    // false, with the temporary file dropped, when a file with content is there already, which
    // then stays as it is. Without Publish the temporary file goes away.
    bool Publish();
    // Failures of the close are of no interest to anyone.
    void Close() noexcept;
    bool IsOpen() const { return fd_ >= 0; }
    // Back to position 1, as a fresh open would leave it.
    void Rewind() { position_ = 1; }

    void Read(std::int64_t position, std::span<unsigned char> bytes);
    void Read(std::span<unsigned char> bytes) { Read(position_, bytes); }
    void Write(std::int64_t position, std::span<const unsigned char> bytes);
    void Write(std::span<const unsigned char> bytes) { Write(position_, bytes); }
    // Everything written so far is on the disk.
    void Sync();

    // The position behind the last byte read or written.
    std::int64_t Position() const { return position_; }
    // The length the system reports; everything from here on reads as zeros.
    std::int64_t Size();
    // The first offset (0-based) from `offset` on that holds data, or `end` when only a hole
    // follows. Holes read as zeros. Where the system cannot tell, everything is data.
    std::int64_t NextData(std::int64_t offset, std::int64_t end);
    // The first offset from `offset` on where a hole starts, or `end`.
    std::int64_t NextHole(std::int64_t offset, std::int64_t end);
    const std::string& Path() const { return path_; }

    ScoreHeader ReadHeader(std::int64_t position);
    ScoreHeader ReadHeader() { return ReadHeader(position_); }
    void WriteHeader(std::int64_t position, const ScoreHeader& header);
    void WriteHeader(const ScoreHeader& header) { WriteHeader(position_, header); }
    ScoreRec ReadRec(std::int64_t position);
    void WriteRec(std::int64_t position, const ScoreRec& rec);

private:
    [[noreturn]] void Fail(const char* what, int error) const;
    void CheckPosition(std::int64_t position) const;
    // Checks the position and the handle, then calls `move(done, offset)` (a pread or a pwrite of
    // what is left, at the 0-based offset) until `size` bytes have moved or a call moves nothing;
    // an interrupted call is made again. Returns the bytes moved.
    template <typename Move>
    std::size_t Transfer(const char* what, std::int64_t position, std::size_t size, Move move);
    std::int64_t Seek(std::int64_t offset, int whence, std::int64_t end);
    // Links the file without a name to `name`; 0, or the error when that fails.
    int linkUnnamed(const std::string& name);
    // Gives the file without a name a temporary one; the error when that fails.
    int nameUnnamed();
    // Creates a named temporary file; -1 with `error` set when none can be had.
    int openNamed(int& error);
    // Puts what was staged into a named temporary file, in place of the one without a name that
    // cannot be named; when no named file can be had either, `failure` is thrown.
    void copyToNamed(int failure);
    // The last way of publishing: under the lock, the temporary file is renamed over a path that
    // is missing or empty.
    bool replaceMissingOrEmpty();
    void syncFolder() noexcept;
    // The named temporary file holds what was written to it; otherwise a failure is thrown.
    void checkWritten();
    bool holdsStaged(const std::string& name);

    std::string path_;
    FileCalls& calls_;
    // The temporary file's name; empty while it has none.
    std::string temporaryName_;
    int fd_ = -1;
    std::int64_t position_ = 1;
    // A temporary file is also kept in memory, as written, and read from there, so that every
    // step builds on what the steps before it meant to write.
    bool temporary_ = false;
    std::vector<unsigned char> staged_;
};

// The names of the temporary files, each followed by the writer's host (as temporaryHost makes
// it), "-", its process id, "-" and a number. Older versions left out the host and its "-".
std::string temporaryPrefix(const std::string& path);
inline constexpr std::size_t MaxTemporaryHost = 64;
// The host as the temporary names hold it: only letters, digits, "." and "-", at most
// MaxTemporaryHost of them, never empty.
std::string temporaryHost(std::string_view host);
// The lock file beside the score file, for where the system has no locks on files.
std::string lockFilePath(const std::string& path);
// Removes the temporary files and the lock file that writers now gone have left beside the score
// file: their process on this host no longer runs, or, for a writer that cannot be asked (on
// another host, or a lock file without a readable owner), they are older than any writer takes.
// Temporary files named without a host go when either is true.
void removeStaleFiles(const std::string& path, FileCalls& calls);
// The lock file alone; an empty one, whose writer may be about to name itself in it, is waited
// for about a second when `waitWhileEmpty`, and otherwise left.
void removeStaleLockFile(const std::string& path, FileCalls& calls, bool waitWhileEmpty);

// A lock on the score file, held while it lives: the system's lock on the file, or where the
// system has none (or the file does not exist yet) a lock file beside it, created exclusively and
// removed again. A lock that cannot be had within about a second is done without, so that a
// stuck process never stops the game; readers take no lock.
class ScoreFileLock {
public:
    explicit ScoreFileLock(const std::string& path, FileCalls& calls = SystemFileCalls());
    ~ScoreFileLock();
    ScoreFileLock(const ScoreFileLock&) = delete;
    ScoreFileLock& operator=(const ScoreFileLock&) = delete;

    bool Held() const { return held_; }

private:
    // True once the wait is over, by success, failure or time.
    bool wait();
    bool takeLockFile();
    void own(int lockFileFd);

    FileCalls& calls_;
    std::string scoreFile_;
    std::string lockFile_;
    int fd_ = -1;
    int lockFileFd_ = -1;
    bool held_ = false;
    long waited_ = 0;
    long pause_ = 50'000;
};

// Makes a write beyond the system's file-size limit fail with EFBIG, as every other write
// failure does, instead of ending the program.
void ignoreFileSizeSignal();

} // namespace wiggan
