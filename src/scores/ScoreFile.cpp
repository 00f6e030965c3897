// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/ScoreFile.h"

#include "text/basFunctions.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace wiggan {

namespace {

// Writers hold these files for milliseconds; one older than this belongs to a writer that is gone.
constexpr std::time_t StaleSeconds = 5;
constexpr std::size_t MaxTemporaryName = 100;
// About a second in all, in pauses of the file calls.
constexpr long MaxWait = 1'000'000'000L;

void putInt(unsigned char* out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint64_t getInt(const unsigned char* in, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint64_t{in[i]} << (8 * i);
    return value;
}

template <std::size_t N> void putText(unsigned char* out, const FixedText<N>& text) {
    std::memcpy(out, text.bytes.data(), N);
}

template <std::size_t N> void getText(const unsigned char* in, FixedText<N>& text) {
    std::memcpy(text.bytes.data(), in, N);
}

std::string temporaryPrefix(const std::string& path) {
    return path + ".new-";
}

std::string lockFilePath(const std::string& path) {
    return path + ".lock";
}

bool asciiLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The rest of this and older versions' temporary names: letters, digits, "." and "-".
bool temporaryNameRest(std::string_view rest) {
    return !rest.empty() && rest.size() <= MaxTemporaryName &&
           std::all_of(rest.begin(), rest.end(),
                       [](char c) { return asciiLetterOrDigit(c) || c == '.' || c == '-'; });
}

std::string randomTemporaryName(const std::string& path) {
    static constexpr std::string_view Characters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name = temporaryPrefix(path);
    for (int i = 0; i < 8; ++i)
        name += Characters[random() % Characters.size()];
    return name;
}

bool olderThanAWriter(const struct stat& info, FileCalls& calls) {
    return calls.now() - info.st_mtime > StaleSeconds;
}

// The handle's file is the one that the name stands for now.
bool sameFile(int fd, const std::string& name, FileCalls& calls) {
    struct stat mine {};
    struct stat there {};
    return calls.fstat(fd, &mine) == 0 && calls.lstat(name.c_str(), &there) == 0 &&
           mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

// 0 or the error; files that cannot be synced (devices, special file systems) lose nothing.
int syncError(int fd, FileCalls& calls) {
    if (calls.fsync(fd) == 0 || errno == EINVAL || errno == EROFS)
        return 0;
    return errno;
}

void syncFolder(const std::string& path, FileCalls& calls) noexcept {
    // The new name is on the disk too; a folder that cannot be synced has nothing to lose.
    const std::string folder = folderOf(path);
    const int fd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return;
    calls.fsync(fd);
    calls.close(fd);
}

// True when the stale lock file is gone. Moved aside first, so that a fresh one another writer
// made in its place meanwhile is put back, not removed.
bool removeStaleLockFile(const std::string& path, FileCalls& calls) {
    const std::string lockFile = lockFilePath(path);
    struct stat stale {};
    if (calls.lstat(lockFile.c_str(), &stale) != 0)
        return errno == ENOENT;
    if (!S_ISREG(stale.st_mode) || !olderThanAWriter(stale, calls))
        return false;
    const std::string aside = randomTemporaryName(path);
    if (calls.rename(lockFile.c_str(), aside.c_str()) != 0)
        return false;
    struct stat moved {};
    const bool same = calls.lstat(aside.c_str(), &moved) == 0 && moved.st_dev == stale.st_dev &&
                      moved.st_ino == stale.st_ino;
    if (!same)
        calls.link(aside.c_str(), lockFile.c_str());
    calls.unlink(aside.c_str());
    return same;
}

} // namespace

ScoreFileInUse::ScoreFileInUse(const std::string& path)
    : ScoreError("The score file " + quotedPath(path) +
                 " is in use by another copy of Wiggan; the entry was not recorded.") {}

std::string quotedPath(const std::string& path) {
    return '"' + path + '"';
}

ScoreError fileError(const char* what, const std::string& path, int error) {
    return ScoreError(std::string("Cannot ") + what + " the score file " + quotedPath(path) + ": " +
                      std::strerror(error));
}

ScoreError overflowError(const std::string& path, const std::string& detail) {
    return ScoreError("Overflow in the score file " + quotedPath(path) + ": " + detail + ".");
}

ScoreError positionOverflowError(const std::string& path) {
    return overflowError(path, "the record position passes " + std::to_string(MaxPosition));
}

HeaderBytes encodeHeader(const ScoreHeader& header) {
    HeaderBytes bytes{};
    putText(bytes.data(), header.Magic);
    putInt(bytes.data() + CountOffset, static_cast<std::uint32_t>(header.Count), 4);
    return bytes;
}

ScoreHeader decodeHeader(const HeaderBytes& bytes) {
    ScoreHeader header;
    getText(bytes.data(), header.Magic);
    header.Count = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(getInt(bytes.data() + CountOffset, 4)));
    return header;
}

RecBytes encodeRec(const ScoreRec& rec) {
    RecBytes bytes{};
    putText(bytes.data(), rec.FirstName);
    putText(bytes.data() + LastNameOffset, rec.LastName);
    putInt(bytes.data() + ScoreOffset, static_cast<std::uint64_t>(rec.Score.raw), 8);
    return bytes;
}

ScoreRec decodeRec(const RecBytes& bytes) {
    ScoreRec rec;
    getText(bytes.data(), rec.FirstName);
    getText(bytes.data() + LastNameOffset, rec.LastName);
    rec.Score = decodeScore(bytes.data());
    return rec;
}

ScoreValue decodeScore(const unsigned char* slot) {
    return ScoreValue::fromRaw(static_cast<std::int64_t>(getInt(slot + ScoreOffset, 8)));
}

ScoreFile::ScoreFile(std::string path, FileCalls& calls) : path_(std::move(path)), calls_(calls) {}

ScoreFile::~ScoreFile() {
    close();
}

void ScoreFile::open() {
    close();
    const int fd = calls_.open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw fileError("open", path_, errno);
    fd_ = fd;
    position_ = 1;
}

void ScoreFile::close() noexcept {
    if (fd_ >= 0)
        calls_.close(fd_);
    fd_ = -1;
}

void ScoreFile::checkPosition(std::int64_t position) const {
    if (position < 1)
        throw ScoreError("Bad record position " + std::to_string(position) + " in the score file " +
                         quotedPath(path_) + ".");
}

void ScoreFile::read(std::int64_t position, std::span<unsigned char> bytes) {
    checkPosition(position);
    if (fd_ < 0)
        throw fileError("read", path_, EBADF);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = calls_.pread(fd_, bytes.data() + got, bytes.size() - got,
                                       static_cast<off_t>(position - 1 + std::int64_t(got)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw fileError("read", path_, errno);
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // The end of the file is no error: what lies behind it reads as zeros.
    std::memset(bytes.data() + got, 0, bytes.size() - got);
    position_ = position + static_cast<std::int64_t>(bytes.size());
}

void ScoreFile::write(std::int64_t position, std::span<const unsigned char> bytes) {
    checkPosition(position);
    if (fd_ < 0)
        throw fileError("write", path_, EBADF);
    std::size_t put = 0;
    while (put < bytes.size()) {
        const ssize_t n = calls_.pwrite(fd_, bytes.data() + put, bytes.size() - put,
                                        static_cast<off_t>(position - 1 + std::int64_t(put)));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing would never finish.
        if (n <= 0)
            throw fileError("write", path_, n < 0 ? errno : EIO);
        put += static_cast<std::size_t>(n);
    }
    position_ = position + static_cast<std::int64_t>(bytes.size());
}

void ScoreFile::sync() {
    if (fd_ < 0)
        throw fileError("write", path_, EBADF);
    if (const int error = syncError(fd_, calls_))
        throw fileError("write", path_, error);
}

std::int64_t ScoreFile::seek(std::int64_t offset, int whence, std::int64_t end) {
    if (fd_ < 0)
        throw fileError("read", path_, EBADF);
    if (offset >= end)
        return end;
    const off_t found = calls_.lseek(fd_, static_cast<off_t>(offset), whence);
    if (found >= 0)
        return found < end ? static_cast<std::int64_t>(found) : end;
    // Only a hole lies behind the offset.
    if (errno == ENXIO)
        return whence == SEEK_DATA ? end : offset;
    // The system cannot tell holes from data: all of it is data.
    return whence == SEEK_DATA ? offset : end;
}

std::int64_t ScoreFile::nextData(std::int64_t offset, std::int64_t end) {
    return seek(offset, SEEK_DATA, end);
}

std::int64_t ScoreFile::nextHole(std::int64_t offset, std::int64_t end) {
    return seek(offset, SEEK_HOLE, end);
}

std::int64_t ScoreFile::size() {
    if (fd_ < 0)
        throw fileError("read", path_, EBADF);
    struct stat info {};
    if (calls_.fstat(fd_, &info) != 0)
        throw fileError("read", path_, errno);
    return info.st_size;
}

void ScoreBytes::read(std::int64_t position, std::span<unsigned char> bytes) {
    const auto from = static_cast<std::size_t>(position - 1);
    const std::size_t got = from < bytes_.size() ? std::min(bytes.size(), bytes_.size() - from) : 0;
    std::fill(
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(std::min(from, bytes_.size())),
                    got, bytes.begin()),
        bytes.end(), 0);
}

void ScoreBytes::write(std::int64_t position, std::span<const unsigned char> bytes) {
    const auto from = static_cast<std::size_t>(position - 1);
    if (bytes_.size() < from + bytes.size())
        bytes_.resize(from + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(from));
}

TemporaryFile::TemporaryFile(const std::string& path, FileCalls& calls)
    : path_(path), calls_(calls) {
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        name_ = randomTemporaryName(path);
        fd_ = calls.open(name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        const int error = errno;
        name_.clear();
        throw fileError("open", path_, error);
    }
}

TemporaryFile::~TemporaryFile() {
    if (fd_ >= 0)
        calls_.close(fd_);
    if (!name_.empty())
        calls_.unlink(name_.c_str());
}

void TemporaryFile::write(std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            calls_.pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw fileError("write", path_, n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (const int error = syncError(fd_, calls_))
        throw fileError("write", path_, error);
    calls_.close(fd_);
    fd_ = -1;
    // Read back through a handle of its own: fusefat puts a write into a file that its handle has
    // grown at the wrong place, and wrong records must never be published.
    if (!holds(bytes))
        throw fileError("write", path_, EIO);
}

bool TemporaryFile::holds(std::span<const unsigned char> bytes) {
    const int fd = calls_.open(name_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // One byte more than expected, to see a file that is too long.
    std::vector<unsigned char> found(bytes.size() + 1);
    std::size_t got = 0;
    while (got < found.size()) {
        const ssize_t n =
            calls_.pread(fd, found.data() + got, found.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    calls_.close(fd);
    return got == bytes.size() && std::equal(bytes.begin(), bytes.end(), found.begin());
}

bool TemporaryFile::publish(std::span<const unsigned char> bytes) {
    write(bytes);
    const char* path = path_.c_str();
    int error = calls_.link(name_.c_str(), path) == 0 ? 0 : errno;
    if (error != 0 && error != EEXIST) {
        // FAT and some FUSE file systems have no hard links.
        error = calls_.renameNoReplace(name_.c_str(), path) == 0 ? 0 : errno;
        if (error == 0)
            name_.clear();
    }
    if (error != 0) {
        // What is there may be an empty file that a reader's open or a failed seeding left, or
        // nothing where the system can neither link nor rename without replacing.
        try {
            const ScoreFileLock lock(path_, calls_);
            struct stat info {};
            if (calls_.lstat(path, &info) == 0 && (!S_ISREG(info.st_mode) || info.st_size > 0))
                return false;
            if (calls_.rename(name_.c_str(), path) != 0) {
                const int failure = errno;
                // An empty file counts as none, so the one the lock may have made goes again.
                if (calls_.lstat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0)
                    calls_.unlink(path);
                throw fileError("write", path_, failure);
            }
            name_.clear();
        } catch (const ScoreFileInUse&) {
            // Another copy is writing it, so it has content.
            return false;
        }
    }
    syncFolder(path_, calls_);
    return true;
}

void removeStaleFiles(const std::string& path, FileCalls& calls) {
    const std::string folder = folderOf(path);
    const std::string prefix = temporaryPrefix(path);
    std::vector<std::string> stale;
    if (DIR* entries = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(entries)) {
            const std::string full = JoinPath(folder, entry->d_name);
            if (!full.starts_with(prefix) || !temporaryNameRest(full.substr(prefix.size())))
                continue;
            struct stat info {};
            if (calls.lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                olderThanAWriter(info, calls))
                stale.push_back(full);
        }
        ::closedir(entries);
    }
    for (const std::string& name : stale)
        calls.unlink(name.c_str());
    removeStaleLockFile(path, calls);
}

ScoreFileLock::ScoreFileLock(const std::string& path, FileCalls& calls)
    : calls_(calls), path_(path), lockFile_(lockFilePath(path)) {
    // Short waits at first, as the holder is most likely only writing its record, up to 10 ms.
    for (;;) {
        if (fd_ < 0) {
            fd_ = calls_.open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ < 0)
                throw fileError("open", path_, errno);
        }
        const bool locked = calls_.tryLock(fd_) == 0;
        const int error = errno;
        if (locked && sameFile(fd_, path_, calls_))
            return;
        // NFS without its lock service, some FUSE file systems: the lock file instead.
        if (!locked &&
            (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL)) {
            release();
            takeLockFile();
            return;
        }
        if (!locked && error != EAGAIN && error != EACCES && error != EINTR) {
            release();
            throw fileError("write", path_, error);
        }
        // Held by another copy, or a new file was published over the one locked: then the lock
        // is wanted on that one.
        if (locked)
            release();
        if (!waitMore()) {
            release();
            throw ScoreFileInUse(path_);
        }
    }
}

void ScoreFileLock::takeLockFile() {
    for (;;) {
        const int fd = calls_.open(lockFile_.c_str(),
                                   O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            lockFileFd_ = fd;
            return;
        }
        if (errno != EEXIST)
            throw fileError("write", path_, errno);
        if (removeStaleLockFile(path_, calls_))
            continue;
        if (!waitMore())
            throw ScoreFileInUse(path_);
    }
}

bool ScoreFileLock::waitMore() {
    if (waited_ >= MaxWait)
        return false;
    calls_.pause(pause_);
    waited_ += pause_;
    pause_ = std::min(pause_ * 2, 10'000'000L);
    return true;
}

void ScoreFileLock::release() noexcept {
    if (lockFileFd_ >= 0) {
        // Only our own lock file goes: after a takeover the name may be another writer's.
        if (sameFile(lockFileFd_, lockFile_, calls_))
            calls_.unlink(lockFile_.c_str());
        calls_.close(lockFileFd_);
        lockFileFd_ = -1;
    }
    // Closing the only handle of the open releases its lock.
    if (fd_ >= 0)
        calls_.close(fd_);
    fd_ = -1;
}

ScoreFileLock::~ScoreFileLock() {
    release();
}

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace wiggan
