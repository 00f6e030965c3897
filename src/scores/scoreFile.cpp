// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/scoreFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace wiggan {

namespace {

void PutInt(unsigned char* out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint64_t GetInt(const unsigned char* in, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint64_t{in[i]} << (8 * i);
    return value;
}

template <std::size_t N> void PutText(unsigned char* out, const FixedText<N>& text) {
    std::memcpy(out, text.bytes.data(), N);
}

template <std::size_t N> void GetText(const unsigned char* in, FixedText<N>& text) {
    std::memcpy(text.bytes.data(), in, N);
}

} // namespace

std::string QuotedPath(const std::string& path) {
    return '"' + path + '"';
}

ScoreError OverflowError(const std::string& path, const std::string& detail) {
    return ScoreError("Overflow in the score file " + QuotedPath(path) + ": " + detail + ".");
}

HeaderBytes EncodeHeader(const ScoreHeader& header) {
    HeaderBytes bytes{};
    PutText(bytes.data(), header.Magic);
    PutInt(bytes.data() + 6, static_cast<std::uint32_t>(header.Count), 4);
    return bytes;
}

ScoreHeader DecodeHeader(const HeaderBytes& bytes) {
    ScoreHeader header;
    GetText(bytes.data(), header.Magic);
    header.Count =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(GetInt(bytes.data() + 6, 4)));
    return header;
}

RecBytes EncodeRec(const ScoreRec& rec) {
    RecBytes bytes{};
    PutText(bytes.data(), rec.FirstName);
    PutText(bytes.data() + 20, rec.LastName);
    PutInt(bytes.data() + 40, static_cast<std::uint64_t>(rec.Score.raw), 8);
    return bytes;
}

ScoreRec DecodeRec(const RecBytes& bytes) {
    ScoreRec rec;
    GetText(bytes.data(), rec.FirstName);
    GetText(bytes.data() + 20, rec.LastName);
    rec.Score = ScoreValue::fromRaw(static_cast<std::int64_t>(GetInt(bytes.data() + 40, 8)));
    return rec;
}

ScoreFile::ScoreFile(std::string path) : path_(std::move(path)) {}

ScoreFile::~ScoreFile() {
    Close();
}

void ScoreFile::Open() {
    Close();
    int fd;
    do {
        fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        Fail("open", errno);
    fd_ = fd;
    position_ = 1;
}

void ScoreFile::Close() noexcept {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void ScoreFile::Fail(const char* what, int error) const {
    throw ScoreError(std::string("Cannot ") + what + " the score file " + QuotedPath(path_) + ": " +
                     std::strerror(error));
}

void ScoreFile::CheckPosition(std::int64_t position) const {
    if (position < 1)
        throw ScoreError("Bad record position " + std::to_string(position) + " in the score file " +
                         QuotedPath(path_) + ".");
}

void ScoreFile::Read(std::int64_t position, std::span<unsigned char> bytes) {
    CheckPosition(position);
    if (fd_ < 0)
        Fail("read", EBADF);
    const off_t offset = static_cast<off_t>(position - 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::pread(fd_, bytes.data() + got, bytes.size() - got, offset + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("read", errno);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // The end of the file is no error: what lies behind it reads as zeros.
    std::memset(bytes.data() + got, 0, bytes.size() - got);
    position_ = position + static_cast<std::int64_t>(bytes.size());
}

void ScoreFile::Write(std::int64_t position, std::span<const unsigned char> bytes) {
    CheckPosition(position);
    if (fd_ < 0)
        Fail("write", EBADF);
    const off_t offset = static_cast<off_t>(position - 1);
    std::size_t put = 0;
    while (put < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd_, bytes.data() + put, bytes.size() - put, offset + static_cast<off_t>(put));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("write", errno);
        }
        if (n == 0)
            Fail("write", EIO);
        put += static_cast<std::size_t>(n);
    }
    position_ = position + static_cast<std::int64_t>(bytes.size());
}

std::int64_t ScoreFile::Size() {
    if (fd_ < 0)
        Fail("read", EBADF);
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        Fail("read", errno);
    return info.st_size;
}

ScoreHeader ScoreFile::ReadHeader(std::int64_t position) {
    HeaderBytes bytes;
    Read(position, bytes);
    return DecodeHeader(bytes);
}

void ScoreFile::WriteHeader(std::int64_t position, const ScoreHeader& header) {
    Write(position, EncodeHeader(header));
}

ScoreRec ScoreFile::ReadRec(std::int64_t position) {
    RecBytes bytes;
    Read(position, bytes);
    return DecodeRec(bytes);
}

void ScoreFile::WriteRec(std::int64_t position, const ScoreRec& rec) {
    Write(position, EncodeRec(rec));
}

} // namespace wiggan
