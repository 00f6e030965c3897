// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/fileCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace wiggan {

// Passes file operations straight to the system, leaving results and errno for the caller to
// judge. Only opening is retried after a signal; short or interrupted reads and writes come back
// as they are, and the loops in ScoreFile carry on from there. One shared object serves callers
// that bring none of their own.
int FileCalls::Open(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int FileCalls::Close(int fd) {
    // Not retried on EINTR: Linux has freed the descriptor by then, and its number may already
    // belong to another file.
    return ::close(fd);
}

ssize_t FileCalls::PRead(int fd, void* bytes, std::size_t size, off_t offset) {
    return ::pread(fd, bytes, size, offset);
}

ssize_t FileCalls::PWrite(int fd, const void* bytes, std::size_t size, off_t offset) {
    return ::pwrite(fd, bytes, size, offset);
}

int FileCalls::FSync(int fd) {
    return ::fsync(fd);
}

int FileCalls::FStat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}

int FileCalls::Stat(const char* path, struct stat* info) {
    return ::stat(path, info);
}

off_t FileCalls::LSeek(int fd, off_t offset, int whence) {
    return ::lseek(fd, offset, whence);
}

int FileCalls::Flock(int fd, int operation) {
    return ::flock(fd, operation);
}

int FileCalls::LinkAt(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    return ::linkat(fromFolder, from, toFolder, to, flags);
}

int FileCalls::Link(const char* from, const char* to) {
    return ::link(from, to);
}

int FileCalls::RenameNoReplace(const char* from, const char* to) {
    // An existing target gives EEXIST instead of being overwritten, checked and renamed in one
    // step.
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int FileCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileCalls::Unlink(const char* path) {
    return ::unlink(path);
}

int FileCalls::MakeFolder(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}

int FileCalls::Access(const char* path, int mode) {
    // Judges by the effective user, as an open would.
    return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS);
}

void FileCalls::Pause(long nanoseconds) {
    // From 1'000'000'000 up, nanosleep refuses the value and returns without waiting; 10'000'000
    // is 10 ms.
    const timespec step{0, nanoseconds};
    ::nanosleep(&step, nullptr);
}

FileCalls& SystemFileCalls() {
    static FileCalls calls;
    return calls;
}

} // namespace wiggan
