// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/scoreFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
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

FileFault fileFault = nullptr;

int Injected(FileCall call) {
    return fileFault ? fileFault(call) : 0;
}

int OpenRetrying(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

void SetFileFault(FileFault fault) {
    fileFault = fault;
}

std::string QuotedPath(const std::string& path) {
    return '"' + path + '"';
}

ScoreError OverflowError(const std::string& path, const std::string& detail) {
    return ScoreError("Overflow in the score file " + QuotedPath(path) + ": " + detail + ".");
}

ScoreError PositionOverflowError(const std::string& path) {
    return OverflowError(path, "the record position passes " + std::to_string(MaxPosition));
}

HeaderBytes EncodeHeader(const ScoreHeader& header) {
    HeaderBytes bytes{};
    PutText(bytes.data(), header.Magic);
    PutInt(bytes.data() + CountOffset, static_cast<std::uint32_t>(header.Count), 4);
    return bytes;
}

ScoreHeader DecodeHeader(const HeaderBytes& bytes) {
    ScoreHeader header;
    GetText(bytes.data(), header.Magic);
    header.Count = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(GetInt(bytes.data() + CountOffset, 4)));
    return header;
}

RecBytes EncodeRec(const ScoreRec& rec) {
    RecBytes bytes{};
    PutText(bytes.data(), rec.FirstName);
    PutText(bytes.data() + LastNameOffset, rec.LastName);
    PutInt(bytes.data() + ScoreOffset, static_cast<std::uint64_t>(rec.Score.raw), 8);
    return bytes;
}

ScoreRec DecodeRec(const RecBytes& bytes) {
    ScoreRec rec;
    GetText(bytes.data(), rec.FirstName);
    GetText(bytes.data() + LastNameOffset, rec.LastName);
    rec.Score = DecodeScore(bytes.data());
    return rec;
}

ScoreValue DecodeScore(const unsigned char* slot) {
    return ScoreValue::fromRaw(static_cast<std::int64_t>(GetInt(slot + ScoreOffset, 8)));
}

ScoreFile::ScoreFile(std::string path) : path_(std::move(path)) {}

ScoreFile::~ScoreFile() {
    Close();
}

void ScoreFile::Open() {
    Close();
    if (const int error = Injected(FileCall::Open))
        Fail("open", error);
    const int fd = OpenRetrying(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        Fail("open", errno);
    fd_ = fd;
    position_ = 1;
}

void ScoreFile::OpenUnnamed() {
    Close();
    const auto slash = path_.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path_.substr(0, slash);
    int fd = -1;
    int error = Injected(FileCall::OpenUnnamed);
    if (error == 0) {
        fd = OpenRetrying(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        error = fd < 0 ? errno : 0;
    }
    // File systems without files that have no name: a name of our own that nobody else uses,
    // taken away again by Publish or Close.
    if (error == EOPNOTSUPP || error == EISDIR) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name =
                path_ + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
            error = Injected(FileCall::Open);
            if (error != 0)
                break;
            fd = OpenRetrying(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            error = fd < 0 ? errno : 0;
            if (fd >= 0) {
                temporaryName_ = name;
                break;
            }
            if (error != EEXIST)
                break;
        }
    }
    if (fd < 0)
        Fail("open", error);
    fd_ = fd;
    position_ = 1;
    // Nobody else can know the file yet, so this never waits; once published, the lock keeps
    // others from writing into it before it is closed.
    ::flock(fd_, LOCK_EX | LOCK_NB);
}

bool ScoreFile::Publish() {
    if (fd_ < 0)
        Fail("write", EBADF);
    int error = Injected(FileCall::Link);
    if (error == 0 && temporaryName_.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        error = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path_.c_str(), AT_SYMLINK_FOLLOW) == 0
                    ? 0
                    : errno;
        // Without /proc, a process that may do so links the handle itself.
        if (error == ENOENT && ::linkat(fd_, "", AT_FDCWD, path_.c_str(), AT_EMPTY_PATH) == 0)
            error = 0;
    } else if (error == 0) {
        error = ::link(temporaryName_.c_str(), path_.c_str()) == 0 ? 0 : errno;
        // File systems without hard links can still rename without replacing.
        if ((error == EPERM || error == EOPNOTSUPP) &&
            ::renameat2(AT_FDCWD, temporaryName_.c_str(), AT_FDCWD, path_.c_str(),
                        RENAME_NOREPLACE) == 0) {
            error = 0;
            temporaryName_.clear();
        }
        if (!temporaryName_.empty())
            ::unlink(temporaryName_.c_str());
        temporaryName_.clear();
    }
    if (error == EEXIST)
        return false;
    if (error != 0)
        Fail("write", error);
    return true;
}

void ScoreFile::Close() noexcept {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporaryName_.empty())
        ::unlink(temporaryName_.c_str());
    temporaryName_.clear();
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

template <typename Move>
std::size_t ScoreFile::Transfer(const char* what, FileCall call, std::int64_t position,
                                std::size_t size, Move move) {
    CheckPosition(position);
    if (fd_ < 0)
        Fail(what, EBADF);
    if (const int error = Injected(call))
        Fail(what, error);
    const off_t offset = static_cast<off_t>(position - 1);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = move(done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(what, errno);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void ScoreFile::Read(std::int64_t position, std::span<unsigned char> bytes) {
    const std::size_t got =
        Transfer("read", FileCall::Read, position, bytes.size(), [&](std::size_t done, off_t at) {
            return ::pread(fd_, bytes.data() + done, bytes.size() - done, at);
        });
    // The end of the file is no error: what lies behind it reads as zeros.
    std::memset(bytes.data() + got, 0, bytes.size() - got);
    position_ = position + static_cast<std::int64_t>(bytes.size());
}

void ScoreFile::Write(std::int64_t position, std::span<const unsigned char> bytes) {
    const std::size_t put =
        Transfer("write", FileCall::Write, position, bytes.size(), [&](std::size_t done, off_t at) {
            return ::pwrite(fd_, bytes.data() + done, bytes.size() - done, at);
        });
    // A write that takes nothing would never finish.
    if (put < bytes.size())
        Fail("write", EIO);
    position_ = position + static_cast<std::int64_t>(bytes.size());
}

void ScoreFile::Sync() {
    if (fd_ < 0)
        Fail("write", EBADF);
    if (const int error = Injected(FileCall::Sync))
        Fail("write", error);
    // Files that cannot be synced (devices, some special file systems) have nothing to lose.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
        Fail("write", errno);
}

std::int64_t ScoreFile::Seek(std::int64_t offset, int whence, std::int64_t end) {
    if (fd_ < 0)
        Fail("read", EBADF);
    if (offset >= end)
        return end;
    const off_t found = ::lseek(fd_, static_cast<off_t>(offset), whence);
    if (found >= 0)
        return found < end ? static_cast<std::int64_t>(found) : end;
    // Only a hole lies behind the offset.
    if (errno == ENXIO)
        return whence == SEEK_DATA ? end : offset;
    // The system cannot tell holes from data: all of it is data.
    return whence == SEEK_DATA ? offset : end;
}

std::int64_t ScoreFile::NextData(std::int64_t offset, std::int64_t end) {
    return Seek(offset, SEEK_DATA, end);
}

std::int64_t ScoreFile::NextHole(std::int64_t offset, std::int64_t end) {
    return Seek(offset, SEEK_HOLE, end);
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

ScoreFileLock::ScoreFileLock(const std::string& path) {
    // Without blocking, so that a pipe of that name does not wait for a writer.
    fd_ = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd_ < 0)
        return;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
        return;
    // Short waits at first, as the holder is most likely only writing its record, growing to
    // 10 ms, until about a second has been waited in all.
    long waited = 0;
    long pause = 50'000;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return;
        if (waited >= 1'000'000'000L)
            return;
        const timespec step{0, pause};
        ::nanosleep(&step, nullptr);
        waited += pause;
        pause = std::min(pause * 2, 10'000'000L);
    }
}

ScoreFileLock::~ScoreFileLock() {
    // Closing the only handle of the lock releases it.
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace wiggan
