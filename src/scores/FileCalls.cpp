// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/FileCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace wiggan {

// Forwards to the system and leaves errno as the system set it, for callers to read before their
// next call. Only open repeats itself after a signal; pread and pwrite pass EINTR and short counts
// on to the caller's loop.
int FileCalls::open(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int FileCalls::close(int fd) {
    // Not repeated on EINTR: Linux has already freed the descriptor by then, and a second close
    // could hit one that another thread just opened.
    return ::close(fd);
}

ssize_t FileCalls::pread(int fd, void* bytes, std::size_t size, off_t offset) {
    return ::pread(fd, bytes, size, offset);
}

ssize_t FileCalls::pwrite(int fd, const void* bytes, std::size_t size, off_t offset) {
    return ::pwrite(fd, bytes, size, offset);
}

int FileCalls::fsync(int fd) {
    return ::fsync(fd);
}

int FileCalls::fstat(int fd, struct stat* info) {
    return ::fstat(fd, info);
}

int FileCalls::lstat(const char* path, struct stat* info) {
    return ::lstat(path, info);
}

off_t FileCalls::lseek(int fd, off_t offset, int whence) {
    return ::lseek(fd, offset, whence);
}

int FileCalls::tryLock(int fd) {
    // The zeroed start and length cover the file to its end, however far it grows; an OFD lock
    // also requires l_pid to be 0.
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &whole);
}

int FileCalls::link(const char* from, const char* to) {
    return ::link(from, to);
}

int FileCalls::renameNoReplace(const char* from, const char* to) {
    // Fails with EEXIST if the target exists, and with EINVAL where the file system lacks the
    // flag.
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int FileCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileCalls::unlink(const char* path) {
    return ::unlink(path);
}

int FileCalls::makeFolder(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}

int FileCalls::access(const char* path, int mode) {
    return ::faccessat(AT_FDCWD, path, mode, AT_EACCESS);
}

std::time_t FileCalls::now() {
    return std::time(nullptr);
}

void FileCalls::pause(long nanoseconds) {
    // Must stay below 1,000,000,000, as the seconds are fixed at 0. A signal may end the sleep
    // early.
    const timespec step{0, nanoseconds};
    ::nanosleep(&step, nullptr);
}

FileCalls& systemFileCalls() {
    static FileCalls calls;
    return calls;
}

} // namespace wiggan
