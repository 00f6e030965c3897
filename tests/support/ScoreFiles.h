// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Temporary folders and raw score-file bytes written out by hand; injected file-layer failures,
// a slot-by-slot reference search and child processes that race on one file.
#pragma once

#include "scores/FileCalls.h"
#include "scores/ScoreFile.h"
#include "scores/clsWigganScore.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

namespace wiggan::test {

using Bytes = std::vector<unsigned char>;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

Bytes readBytes(const std::string& path);
void writeBytes(const std::string& path, const Bytes& bytes);

// Little-endian pieces written out by hand, independent of the store's own encoder.
void appendInt(Bytes& bytes, std::uint64_t value, int size);
// The text cut or filled up with spaces to `size` bytes.
void appendText(Bytes& bytes, const std::string& text, std::size_t size);
Bytes headerBytesOf(const std::string& magic, std::int32_t count);
// 48 bytes of one slot: two names filled up with spaces to 20 bytes, then the raw score.
Bytes slotBytes(const std::string& firstName, const std::string& lastName, std::int64_t rawScore);
Bytes slotBytes(const ScoreRec& rec);
Bytes concat(std::initializer_list<Bytes> parts);

// The content of a freshly seeded file, spelled out byte by byte.
Bytes seededFileBytes();

// Takes write access away by permission bits, and where they do not stop the user (root) by the
// immutable flag. Returns the errno that a create or write open now fails with, 0 when neither
// stops the user. TempFolder clears the flag again.
int lockFolder(const std::string& folder);
int lockFile(const std::string& path);

// The names in a folder, sorted.
std::vector<std::string> folderEntries(const std::string& folder);

// The kinds of file calls that a test can make fail.
enum class FileCall {
    Open, // open of a file by name: the score file's, the temporary file's and the lock file's
    Read,
    Write,
    Sync,
    Lock,            // the lock of an open file (fcntl)
    HardLink,        // link
    RenameNoReplace, // renameat2 without replacing
    Rename,
    Unlink,
};

// The system's file calls, the `nth` of a kind (from 1; 0 for every one) failing with `error`.
// `before` runs ahead of every call; `pauses` off ends every lock wait at once; `later` seconds
// are added to the clock that file times are compared with.
class FaultyFiles : public FileCalls {
public:
    void fail(FileCall call, int nth, int error);
    void unfail() { failings_.pop_back(); }
    // Calls of the kind made so far.
    int count(FileCall call) const;

    std::function<void(FileCall)> before;
    bool pauses = true;
    std::time_t later = 0;

    int open(const char* path, int flags, mode_t mode) override;
    ssize_t pread(int fd, void* bytes, std::size_t size, off_t offset) override;
    ssize_t pwrite(int fd, const void* bytes, std::size_t size, off_t offset) override;
    int fsync(int fd) override;
    int tryLock(int fd) override;
    int link(const char* from, const char* to) override;
    int renameNoReplace(const char* from, const char* to) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
    std::time_t now() override;
    void pause(long nanoseconds) override;

private:
    struct Failing {
        FileCall call;
        int nth;
        int error;
        int seen = 0;
    };
    // The error the call is to fail with, 0 when it is to be made.
    int injected(FileCall call);
    std::vector<Failing> failings_;
    int counts_[16] = {};
};

// While it lives, `files` makes the `nth` call of the kind fail with `error`. Several may be alive
// at once; they end in the reverse order.
class FailingCall {
public:
    FailingCall(FaultyFiles& files, FileCall call, int nth, int error);
    ~FailingCall();
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;

private:
    FaultyFiles& files_;
};

// The lowest slot as the store's search defines it, found by reading the file one slot at a time:
// the raw score and its position, or nothing when the position passes 32 bits.
struct SlotLowest {
    std::int64_t raw;
    std::int32_t position;
    bool operator==(const SlotLowest&) const = default;
};
std::optional<SlotLowest> lowestBySlots(const std::string& path);

// Child processes that start their work together: each waits until release(), then runs its
// function and ends with its result as exit status. wait() gives every child's status.
class ChildGroup {
public:
    ChildGroup();
    ~ChildGroup();
    ChildGroup(const ChildGroup&) = delete;
    ChildGroup& operator=(const ChildGroup&) = delete;

    void start(const std::function<int()>& work);
    void release();
    // Exit statuses in the order of start(); -1 for a child that did not end normally.
    std::vector<int> wait();

private:
    int release_[2] = {-1, -1};
    std::vector<pid_t> children_;
};

// Child processes kept for many rounds, each round starting every child's work at once: cheaper
// than a fork per round, so that a race can be run often.
class RacingChildren {
public:
    explicit RacingChildren(const std::vector<std::function<int()>>& works);
    ~RacingChildren();
    RacingChildren(const RacingChildren&) = delete;
    RacingChildren& operator=(const RacingChildren&) = delete;

    // Every child's result in the order of the works; -1 for a child that is gone.
    std::vector<int> round();

private:
    std::vector<pid_t> children_;
    std::vector<int> go_;
    std::vector<int> results_;
};

} // namespace wiggan::test

namespace wiggan {
// Readable failure output: names as text, score as its decimal value.
void PrintTo(const ScoreRec& rec, std::ostream* out);
} // namespace wiggan
