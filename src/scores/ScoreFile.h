// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The score file: its records and their bytes, access by byte position, the one way a new file
// is written, and the writers' lock.
#pragma once

#include "scores/Cp1252.h"
#include "scores/FileCalls.h"
#include "values/Values.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wiggan {

// A fixed text of N characters, held as N bytes of Windows-1252 as in the file.
template <std::size_t N> struct FixedText {
    std::array<char, N> bytes{};

    // "?" for what the code page lacks; cut to N characters, filled up with spaces.
    static FixedText fromUtf8(std::string_view text);
    // All N characters, trailing spaces and zero bytes included.
    std::string toUtf8() const;
    bool operator==(const FixedText&) const = default;
};

template <std::size_t N> FixedText<N> FixedText<N>::fromUtf8(std::string_view text) {
    FixedText fixed;
    cp1252::encodeFixed(text, fixed.bytes.data(), N);
    return fixed;
}

template <std::size_t N> std::string FixedText<N>::toUtf8() const {
    return cp1252::decodeToUtf8(bytes.data(), N);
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

// Another copy of the game holds the lock for longer than a writer waits: nothing was written.
class ScoreFileInUse : public ScoreError {
public:
    explicit ScoreFileInUse(const std::string& path);
};

std::string quotedPath(const std::string& path);
// "Cannot <what> the score file "<path>": <the system's reason>".
ScoreError fileError(const char* what, const std::string& path, int error);
ScoreError overflowError(const std::string& path, const std::string& detail);
// A slot position, or the one behind it, that no longer fits in 32 bits.
ScoreError positionOverflowError(const std::string& path);

// The value as a T; outside T's range, the failure that `overflow()` makes is thrown.
template <class T, class Overflow> T checked(std::int64_t value, Overflow&& overflow) {
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw overflow();
    return static_cast<T>(value);
}

using HeaderBytes = std::array<unsigned char, HeaderSize>;
using RecBytes = std::array<unsigned char, SlotSize>;

// Little-endian numbers, texts one byte per character, no gaps.
HeaderBytes encodeHeader(const ScoreHeader& header);
ScoreHeader decodeHeader(const HeaderBytes& bytes);
RecBytes encodeRec(const ScoreRec& rec);
ScoreRec decodeRec(const RecBytes& bytes);
ScoreValue decodeScore(const unsigned char* slot);

// One open handle on a file. Positions are 1-based; bytes past the end read as zeros; a write past
// the end makes the file grow. Every failure throws ScoreError naming the file.
class ScoreFile {
public:
    explicit ScoreFile(std::string path, FileCalls& calls = systemFileCalls());
    ~ScoreFile();
    ScoreFile(const ScoreFile&) = delete;
    ScoreFile& operator=(const ScoreFile&) = delete;

    // Created empty when missing, never truncated, never through a symbolic link; position 1.
    void open();
    // Nothing can be done about a failed close.
    void close() noexcept;
    bool isOpen() const { return fd_ >= 0; }

    void read(std::int64_t position, std::span<unsigned char> bytes);
    void read(std::span<unsigned char> bytes) { read(position_, bytes); }
    void write(std::int64_t position, std::span<const unsigned char> bytes);
    void write(std::span<const unsigned char> bytes) { write(position_, bytes); }
    void sync();

    // The length the system reports; everything from here on reads as zeros.
    std::int64_t size();
    // The first data offset (0-based) from `offset` on, or `end` when only a hole follows. Where
    // the system cannot tell holes, everything is data.
    std::int64_t nextData(std::int64_t offset, std::int64_t end);
    // The first offset from `offset` on where a hole starts, or `end`.
    std::int64_t nextHole(std::int64_t offset, std::int64_t end);
    const std::string& path() const { return path_; }

private:
    void checkPosition(std::int64_t position) const;
    std::int64_t seek(std::int64_t offset, int whence, std::int64_t end);

    std::string path_;
    FileCalls& calls_;
    int fd_ = -1;
    std::int64_t position_ = 1;
};

// A file still to be written, in memory: ScoreFile's calls, so the record functions compose it.
class ScoreBytes {
public:
    explicit ScoreBytes(std::string path) : path_(std::move(path)) {}

    void read(std::int64_t position, std::span<unsigned char> bytes);
    void write(std::int64_t position, std::span<const unsigned char> bytes);
    std::int64_t size() const { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t nextData(std::int64_t offset, std::int64_t) const { return offset; }
    std::int64_t nextHole(std::int64_t, std::int64_t end) const { return end; }
    const std::string& path() const { return path_; }
    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    std::string path_;
    std::vector<unsigned char> bytes_;
};

// Records at a position of a ScoreFile or of ScoreBytes.
template <class File> ScoreHeader readHeader(File& file, std::int64_t position) {
    HeaderBytes bytes;
    file.read(position, bytes);
    return decodeHeader(bytes);
}
template <class File> void writeHeader(File& file, std::int64_t position, const ScoreHeader& h) {
    file.write(position, encodeHeader(h));
}
template <class File> ScoreRec readRec(File& file, std::int64_t position) {
    RecBytes bytes;
    file.read(position, bytes);
    return decodeRec(bytes);
}
template <class File> void writeRec(File& file, std::int64_t position, const ScoreRec& rec) {
    file.write(position, encodeRec(rec));
}

// A new temporary file beside the score file, made exclusively; it goes again unless it was
// published. Its open failure is thrown as the score file's.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& path, FileCalls& calls = systemFileCalls());
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Written, synced, read back, then linked, else renamed without replacing or, under the lock,
    // over a missing or empty file. False when another copy was first; a failure leaves no file.
    bool publish(std::span<const unsigned char> bytes);

private:
    void write(std::span<const unsigned char> bytes);
    bool holds(std::span<const unsigned char> bytes);

    std::string path_;
    FileCalls& calls_;
    // Empty once it has gone to the path.
    std::string name_;
    int fd_ = -1;
};

// Temporary files and a lock file that writers who are gone left beside the score file.
void removeStaleFiles(const std::string& path, FileCalls& calls);

// Every writer's lock: fcntl's on the score file (made empty when missing), else a lock file,
// taken over once older than any writer holds one. ScoreFileInUse after about a second.
class ScoreFileLock {
public:
    explicit ScoreFileLock(const std::string& path, FileCalls& calls = systemFileCalls());
    ~ScoreFileLock();
    ScoreFileLock(const ScoreFileLock&) = delete;
    ScoreFileLock& operator=(const ScoreFileLock&) = delete;

private:
    bool waitMore();
    void takeLockFile();
    void release() noexcept;

    FileCalls& calls_;
    std::string path_;
    std::string lockFile_;
    int fd_ = -1;
    int lockFileFd_ = -1;
    long waited_ = 0;
    long pause_ = 50'000;
};

// A write beyond the file-size limit then fails with EFBIG instead of ending the program.
void ignoreFileSizeSignal();

} // namespace wiggan
