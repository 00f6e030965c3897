// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/scoreFile.h"

#include "text/basFunctions.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// The errors of a system that does not know a way of publishing, or will not use it here: the
// next way is tried.
bool Unsupported(int error) {
    return error != 0 && error != EEXIST;
}

// A writer holds its lock file for a few milliseconds and writes a temporary file in about as
// long; one older than this belongs to a writer that is gone.
constexpr std::time_t StaleSeconds = 5;

std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

bool ProcessGone(long pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool OlderThanAWriter(const struct stat& info) {
    return std::time(nullptr) - info.st_mtime > StaleSeconds;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.size() < 12 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A name of our own that nobody else uses: the host tells writers on other machines sharing the
// folder apart, whose process ids say nothing here.
std::string TemporaryName(const std::string& path, int attempt) {
    return temporaryPrefix(path) + temporaryHost(HostName()) + "-" + std::to_string(::getpid()) +
           "-" + std::to_string(attempt);
}

} // namespace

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

std::string temporaryPrefix(const std::string& path) {
    return path + ".new-";
}

std::string temporaryHost(std::string_view host) {
    std::string kept;
    for (const char c : host) {
        if (kept.size() == MaxTemporaryHost)
            break;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '-')
            kept += c;
    }
    // Never empty, so that the name keeps its three parts.
    return kept.empty() ? "localhost" : kept;
}

std::string lockFilePath(const std::string& path) {
    return path + ".lock";
}

ScoreFile::ScoreFile(std::string path, FileCalls& calls) : path_(std::move(path)), calls_(calls) {}

ScoreFile::~ScoreFile() {
    Close();
}

void ScoreFile::Open() {
    Close();
    const int fd = calls_.open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        Fail("open", errno);
    fd_ = fd;
    position_ = 1;
}

int ScoreFile::openNamed(int& error) {
    // Taken away again by Publish or Close.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TemporaryName(path_, attempt);
        const int fd = calls_.open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        error = fd < 0 ? errno : 0;
        if (fd >= 0) {
            temporaryName_ = name;
            return fd;
        }
        if (error != EEXIST)
            break;
    }
    return -1;
}

void ScoreFile::OpenTemporary() {
    Close();
    const std::string folder = folderOf(path_);
    int fd = calls_.open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    int error = fd < 0 ? errno : 0;
    // Any system without files that have no name (FAT, FUSE, NFS, old kernels).
    if (fd < 0)
        fd = openNamed(error);
    if (fd < 0)
        Fail("open", error);
    fd_ = fd;
    position_ = 1;
    temporary_ = true;
    staged_.clear();
    // Nobody else can know the file yet, so this never waits. A file without a name keeps the
    // lock until it is closed right after its publishing; a named one is read back through a
    // handle of its own before it is published, and nothing is written to it after that, so no
    // lock is needed from there on.
    calls_.flock(fd_, LOCK_EX | LOCK_NB);
}

int ScoreFile::linkUnnamed(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (calls_.linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return errno;
    // Without /proc, a process that may do so links the handle itself.
    return calls_.linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

int ScoreFile::nameUnnamed() {
    int error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = TemporaryName(path_, attempt);
        error = linkUnnamed(name);
        if (error == 0) {
            temporaryName_ = name;
            return 0;
        }
        if (error != EEXIST)
            break;
    }
    return error;
}

bool ScoreFile::Publish() {
    if (fd_ < 0)
        Fail("write", EBADF);
    if (!temporaryName_.empty())
        checkWritten();
    bool published = false;
    int error = 0;
    if (temporaryName_.empty()) {
        error = linkUnnamed(path_);
        published = error == 0;
        // The ways below move a file by its name.
        if (!published) {
            if (const int naming = nameUnnamed()) {
                const int failure = error == EEXIST ? naming : error;
                if (naming != ENOENT)
                    Fail("write", failure);
                copyToNamed(failure);
            }
        }
    }
    if (!published && error != EEXIST) {
        error = calls_.link(temporaryName_.c_str(), path_.c_str()) == 0 ? 0 : errno;
        published = error == 0;
        if (Unsupported(error)) {
            error = calls_.renameNoReplace(temporaryName_.c_str(), path_.c_str()) == 0 ? 0 : errno;
            if (error == 0) {
                published = true;
                temporaryName_.clear();
            }
        }
    }
    // What is there may be an empty file that a failed seeding or a reader's open left behind.
    if (!published)
        published = replaceMissingOrEmpty();
    Close();
    if (published)
        syncFolder();
    return published;
}

void ScoreFile::copyToNamed(int failure) {
    // Without /proc an ordinary user can give the file without a name no name at all (both ways
    // fail with ENOENT), though a named file works there: the staged bytes go into one.
    calls_.close(fd_);
    fd_ = -1;
    int error = 0;
    fd_ = openNamed(error);
    if (fd_ < 0)
        Fail("write", failure);
    std::size_t done = 0;
    while (done < staged_.size()) {
        const ssize_t n = calls_.pwrite(fd_, staged_.data() + done, staged_.size() - done,
                                        static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Fail("write", n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (calls_.fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
        Fail("write", errno);
    checkWritten();
}

bool ScoreFile::holdsStaged(const std::string& name) {
    const int fd = calls_.open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // One byte more than expected, to see a file that is too long.
    std::vector<unsigned char> found(staged_.size() + 1);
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
    return got == staged_.size() && std::equal(staged_.begin(), staged_.end(), found.begin());
}

void ScoreFile::checkWritten() {
    // Read back through a handle of its own, so that a file system that keeps something else
    // than was written (fusefat puts a write inside a file that its handle has grown at the
    // wrong place) never gets a file of wrong records published.
    calls_.close(fd_);
    fd_ = -1;
    if (!holdsStaged(temporaryName_))
        Fail("write", EIO);
}

bool ScoreFile::replaceMissingOrEmpty() {
    const ScoreFileLock lock(path_, calls_);
    struct stat info {};
    if (calls_.stat(path_.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || info.st_size > 0))
        return false;
    if (calls_.rename(temporaryName_.c_str(), path_.c_str()) != 0)
        Fail("write", errno);
    temporaryName_.clear();
    return true;
}

void ScoreFile::syncFolder() noexcept {
    // The new name is on the disk too; a folder that cannot be synced has nothing to lose.
    const std::string folder = folderOf(path_);
    const int fd = calls_.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return;
    calls_.fsync(fd);
    calls_.close(fd);
}

void ScoreFile::Close() noexcept {
    if (fd_ >= 0)
        calls_.close(fd_);
    fd_ = -1;
    temporary_ = false;
    staged_.clear();
    if (!temporaryName_.empty())
        calls_.unlink(temporaryName_.c_str());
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
std::size_t ScoreFile::Transfer(const char* what, std::int64_t position, std::size_t size,
                                Move move) {
    CheckPosition(position);
    if (fd_ < 0)
        Fail(what, EBADF);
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
    if (temporary_) {
        // What the steps have written, as they meant it, whatever the file system made of it.
        CheckPosition(position);
        const auto from = static_cast<std::size_t>(position - 1);
        const std::size_t got =
            from < staged_.size() ? std::min(bytes.size(), staged_.size() - from) : 0;
        std::copy_n(staged_.begin() + static_cast<std::ptrdiff_t>(std::min(from, staged_.size())),
                    got, bytes.begin());
        std::memset(bytes.data() + got, 0, bytes.size() - got);
        position_ = position + static_cast<std::int64_t>(bytes.size());
        return;
    }
    const std::size_t got =
        Transfer("read", position, bytes.size(), [&](std::size_t done, off_t at) {
            return calls_.pread(fd_, bytes.data() + done, bytes.size() - done, at);
        });
    // The end of the file is no error: what lies behind it reads as zeros.
    std::memset(bytes.data() + got, 0, bytes.size() - got);
    position_ = position + static_cast<std::int64_t>(bytes.size());
}

void ScoreFile::Write(std::int64_t position, std::span<const unsigned char> bytes) {
    const std::size_t put =
        Transfer("write", position, bytes.size(), [&](std::size_t done, off_t at) {
            return calls_.pwrite(fd_, bytes.data() + done, bytes.size() - done, at);
        });
    // A write that takes nothing would never finish.
    if (put < bytes.size())
        Fail("write", EIO);
    if (temporary_) {
        const auto from = static_cast<std::size_t>(position - 1);
        if (staged_.size() < from + bytes.size())
            staged_.resize(from + bytes.size(), 0);
        std::copy(bytes.begin(), bytes.end(), staged_.begin() + static_cast<std::ptrdiff_t>(from));
    }
    position_ = position + static_cast<std::int64_t>(bytes.size());
}

void ScoreFile::Sync() {
    if (fd_ < 0)
        Fail("write", EBADF);
    // Files that cannot be synced (devices, some special file systems) have nothing to lose.
    if (calls_.fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
        Fail("write", errno);
}

std::int64_t ScoreFile::Seek(std::int64_t offset, int whence, std::int64_t end) {
    if (fd_ < 0)
        Fail("read", EBADF);
    if (offset >= end)
        return end;
    // The temporary file is read from what was written to it, all of it data.
    if (temporary_)
        return whence == SEEK_DATA ? offset : end;
    const off_t found = calls_.lseek(fd_, static_cast<off_t>(offset), whence);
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
    if (temporary_)
        return static_cast<std::int64_t>(staged_.size());
    struct stat info {};
    if (calls_.fstat(fd_, &info) != 0)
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

void removeStaleLockFile(const std::string& path, FileCalls& calls, bool waitWhileEmpty) {
    // A lock file whose writer is gone; taken over by the next writer, or removed at the next
    // start so that nothing of it stays in the folder.
    const std::string lockFile = lockFilePath(path);
    // A writer names itself right after it has made the file, so one that stays empty for a
    // while has a writer that died in between.
    for (long waited = 0;; waited += 10'000'000L) {
        const int fd = calls.open(lockFile.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
        if (fd < 0)
            return;
        char text[300] = {};
        const ssize_t got = calls.pread(fd, text, sizeof text - 1, 0);
        struct stat info {};
        const bool known = calls.fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
        calls.close(fd);
        if (!known)
            return;
        if (got <= 0 && !OlderThanAWriter(info)) {
            if (!waitWhileEmpty)
                return;
            if (waited < 1'000'000'000L) {
                calls.pause(10'000'000L);
                continue;
            }
        }
        long pid = 0;
        char host[260] = {};
        const bool parsed = got > 0 && std::sscanf(text, "%ld %259s", &pid, host) == 2;
        // A holder on this host is asked whether it still runs, and one that does keeps its lock
        // however long it takes; only one that cannot be asked is judged by age.
        const bool here = parsed && host == HostName();
        const bool stale = got <= 0 || (here ? ProcessGone(pid) : OlderThanAWriter(info));
        // Another waiter may have removed the same stale file and made a fresh one meanwhile.
        struct stat there {};
        if (stale && calls.stat(lockFile.c_str(), &there) == 0 && there.st_dev == info.st_dev &&
            there.st_ino == info.st_ino)
            calls.unlink(lockFile.c_str());
        return;
    }
}

void removeStaleFiles(const std::string& path, FileCalls& calls) {
    const std::string folder = folderOf(path);
    const std::string prefix = temporaryPrefix(path);
    DIR* entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    const std::string thisHost = temporaryHost(HostName());
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string full = JoinPath(folder, entry->d_name);
        if (!full.starts_with(prefix))
            continue;
        // <host>-<pid>-<number>, or <pid>-<number> as older versions named them; nothing else.
        const std::string_view rest = std::string_view(full).substr(prefix.size());
        const auto last = rest.rfind('-');
        if (last == std::string_view::npos || last == 0 || !AllDigits(rest.substr(last + 1)))
            continue;
        const auto before = rest.rfind('-', last - 1);
        const std::string_view pid = before == std::string_view::npos
                                         ? rest.substr(0, last)
                                         : rest.substr(before + 1, last - before - 1);
        const std::string_view host =
            before == std::string_view::npos ? std::string_view() : rest.substr(0, before);
        if (!AllDigits(pid) ||
            (before != std::string_view::npos &&
             (host.empty() || host.size() > MaxTemporaryHost || temporaryHost(host) != host)))
            continue;
        struct stat info {};
        if (calls.stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // A writer on this host is asked whether it still runs, and one that does keeps its file;
        // a process id of another machine says nothing here, so its file goes by age alone.
        const bool gone = ProcessGone(std::stol(std::string(pid)));
        const bool old = OlderThanAWriter(info);
        if (before == std::string_view::npos ? gone || old : host == thisHost ? gone : old)
            stale.push_back(full);
    }
    ::closedir(entries);
    for (const std::string& name : stale)
        calls.unlink(name.c_str());

    removeStaleLockFile(path, calls, true);
}

ScoreFileLock::ScoreFileLock(const std::string& path, FileCalls& calls)
    : calls_(calls), scoreFile_(path), lockFile_(lockFilePath(path)) {
    // Without blocking, so that a pipe of that name does not wait for a writer.
    fd_ = calls_.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
    const bool missing = fd_ < 0 && errno == ENOENT;
    if (fd_ >= 0) {
        struct stat info {};
        if (calls_.fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
            return;
        // Short waits at first, as the holder is most likely only writing its record, growing
        // to 10 ms, until about a second has been waited in all.
        for (;;) {
            if (calls_.flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            const int error = errno;
            // NFS without its lock service, some FUSE systems: the lock file below.
            if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL)
                break;
            if (error != EWOULDBLOCK && error != EINTR)
                return;
            if (wait())
                return;
        }
    } else if (!missing) {
        return;
    }
    while (!takeLockFile()) {
        if (wait())
            return;
    }
}

bool ScoreFileLock::wait() {
    if (waited_ >= 1'000'000'000L)
        return true;
    calls_.pause(pause_);
    waited_ += pause_;
    pause_ = std::min(pause_ * 2, 10'000'000L);
    return false;
}

bool ScoreFileLock::takeLockFile() {
    const int fd = calls_.open(lockFile_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        own(fd);
        return true;
    }
    if (errno != EEXIST) {
        // A folder that takes no file: there is nothing to wait for.
        waited_ = 1'000'000'000L;
        return false;
    }
    // Only a lock file of a writer that is gone is taken away; then it is tried once more.
    removeStaleLockFile(scoreFile_, calls_, false);
    struct stat info {};
    if (calls_.stat(lockFile_.c_str(), &info) == 0 || errno != ENOENT)
        return false;
    const int again = calls_.open(lockFile_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (again < 0)
        return false;
    own(again);
    return true;
}

void ScoreFileLock::own(int fd) {
    // Who holds it, so that the next writer can tell when its holder is gone.
    const std::string owner = std::to_string(::getpid()) + " " + HostName() + "\n";
    calls_.pwrite(fd, owner.data(), owner.size(), 0);
    lockFileFd_ = fd;
    held_ = true;
}

ScoreFileLock::~ScoreFileLock() {
    if (lockFileFd_ >= 0) {
        // Only our own lock file goes: after a takeover the name may be another writer's.
        struct stat mine {};
        struct stat there {};
        if (calls_.fstat(lockFileFd_, &mine) == 0 && calls_.stat(lockFile_.c_str(), &there) == 0 &&
            mine.st_dev == there.st_dev && mine.st_ino == there.st_ino)
            calls_.unlink(lockFile_.c_str());
        calls_.close(lockFileFd_);
    }
    // Closing the only handle of the lock releases it.
    if (fd_ >= 0)
        calls_.close(fd_);
}

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace wiggan
