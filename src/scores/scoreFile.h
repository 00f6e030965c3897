// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Byte-addressed access to the score file and the byte layout of its records.
#pragma once

#include "scores/clsWigganScore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace wiggan {

// A failure inside a store operation; what() is the text the user is shown.
class ScoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `"path"` as the failure texts name the file.
std::string QuotedPath(const std::string& path);
ScoreError OverflowError(const std::string& path, const std::string& detail);

inline constexpr std::size_t HeaderSize = 10;
inline constexpr std::size_t RecSize = 48;
using HeaderBytes = std::array<unsigned char, HeaderSize>;
using RecBytes = std::array<unsigned char, RecSize>;

// Little-endian numbers, texts one byte per character, no gaps.
HeaderBytes EncodeHeader(const ScoreHeader& header);
ScoreHeader DecodeHeader(const HeaderBytes& bytes);
RecBytes EncodeRec(const ScoreRec& rec);
ScoreRec DecodeRec(const RecBytes& bytes);

// One open handle on a file. Positions are 1-based; bytes past the end read as zeros; a write past
// the end makes the file grow. Every failure throws ScoreError naming the file.
class ScoreFile {
public:
    explicit ScoreFile(std::string path);
    ~ScoreFile();
    ScoreFile(const ScoreFile&) = delete;
    ScoreFile& operator=(const ScoreFile&) = delete;

    // Read and write, created empty when missing, never truncated; the current position is 1.
    void Open();
    // Failures of the close are of no interest to anyone.
    void Close() noexcept;
    bool IsOpen() const { return fd_ >= 0; }

    void Read(std::int64_t position, std::span<unsigned char> bytes);
    void Read(std::span<unsigned char> bytes) { Read(position_, bytes); }
    void Write(std::int64_t position, std::span<const unsigned char> bytes);
    void Write(std::span<const unsigned char> bytes) { Write(position_, bytes); }

    // The position behind the last byte read or written.
    std::int64_t Position() const { return position_; }
    // The length the system reports; everything from here on reads as zeros.
    std::int64_t Size();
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

    std::string path_;
    int fd_ = -1;
    std::int64_t position_ = 1;
};

} // namespace wiggan
