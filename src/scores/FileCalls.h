// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The system calls through which the store touches files, each as its namesake (-1 and errno on
// failure); a test derives from it to make some fail.
#pragma once

#include <cstddef>
#include <ctime>
#include <sys/stat.h>
#include <sys/types.h>

namespace wiggan {

class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int open(const char* path, int flags, mode_t mode);
    virtual int close(int fd);
    virtual ssize_t pread(int fd, void* bytes, std::size_t size, off_t offset);
    virtual ssize_t pwrite(int fd, const void* bytes, std::size_t size, off_t offset);
    virtual int fsync(int fd);
    virtual int fstat(int fd, struct stat* info);
    virtual int lstat(const char* path, struct stat* info);
    virtual off_t lseek(int fd, off_t offset, int whence);
    // An exclusive lock of the open file description on the whole file, without waiting
    // (fcntl F_OFD_SETLK); it goes with the last descriptor of that open.
    virtual int tryLock(int fd);
    virtual int link(const char* from, const char* to);
    virtual int renameNoReplace(const char* from, const char* to);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int makeFolder(const char* path, mode_t mode);
    // Whether this process may do `mode` (as access) with the path, by its effective ids.
    virtual int access(const char* path, int mode);
    // The time that file times are compared with, in seconds since the epoch.
    virtual std::time_t now();
    // Waits `nanoseconds`; the lock waits are counted in these pauses, not read from a clock.
    virtual void pause(long nanoseconds);
};

// The real calls, for every store that is given no others.
FileCalls& systemFileCalls();

} // namespace wiggan
