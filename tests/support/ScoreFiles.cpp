// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ScoreFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <linux/fs.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wiggan::test {

namespace {

// Gives the score tests files to work on, failures to meet and processes to race. FaultyFiles
// counts file operations and either fails them with a chosen errno or passes them to FileCalls.
// ChildGroup and RacingChildren hold forked children at pipes, so that they start work together.
// lockFolder and lockFile take writing away, and TempFolder gives it back before deleting. The
// byte helpers share one layout: a 10-byte header, then 48-byte slots.
int createError(const std::string& folder) {
    const std::string probe = folder + "/.probe";
    // O_EXCL makes this a real creation: a .probe already there gives EEXIST, and the unlink below
    // removes only a file made here.
    const int fd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return 0;
}

int openForWritingError(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

void setImmutable(const std::string& path, bool on) {
    // Read access is enough to change the flags; O_NONBLOCK keeps a FIFO from waiting for a
    // writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    int flags = 0;
    // The flag is known to differ from `on` here, so the XOR turns it the right way. Where flags
    // are not supported or not permitted, nothing changes.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && ((flags & FS_IMMUTABLE_FL) != 0) != on) {
        flags ^= FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}

// Returns the errno that now stops writing, or 0 if nothing does. Permission bits are enough for
// an ordinary user, whose probe gives EACCES. Root passes over them, so the immutable flag follows
// and a second probe tells whether it took hold.
int lock(const std::string& path, mode_t mode, int (*probe)(const std::string&)) {
    ::chmod(path.c_str(), mode);
    if (const int error = probe(path))
        return error;
    setImmutable(path, true);
    return probe(path);
}

} // namespace

// An nth of 0 means every call of this kind; otherwise it counts from this registration. After
// five writes, fail(FileCall::Write, 2, ENOSPC) hits the seventh.
void FaultyFiles::fail(FileCall call, int nth, int error) {
    failings_.push_back({call, nth, error, 0});
}

int FaultyFiles::count(FileCall call) const {
    return counts_[static_cast<int>(call)];
}

int FaultyFiles::injected(FileCall call) {
    // The hook runs before the counting and the search, so a fail() made in it already applies to
    // this call.
    if (before)
        before(call);
    ++counts_[static_cast<int>(call)];
    int error = 0;
    for (Failing& failing : failings_) {
        if (failing.call != call)
            continue;
        // Every entry of this kind counts the call, even when an earlier one has supplied the
        // error; otherwise its nth would slip. The first match wins.
        ++failing.seen;
        if (error == 0 && (failing.nth == 0 || failing.nth == failing.seen))
            error = failing.error;
    }
    return error;
}

// Each call fails as the system call would: -1 and errno.
#define WIGGAN_INJECT(kind)                                                                        \
    if (const int error = injected(kind)) {                                                        \
        errno = error;                                                                             \
        return -1;                                                                                 \
    }

// An injected error returns before the base call, so the disk stays untouched, though the call is
// counted. The wrappers below work alike.
int FaultyFiles::open(const char* path, int flags, mode_t mode) {
    WIGGAN_INJECT(FileCall::Open)
    return FileCalls::open(path, flags, mode);
}

ssize_t FaultyFiles::pread(int fd, void* bytes, std::size_t size, off_t offset) {
    WIGGAN_INJECT(FileCall::Read)
    return FileCalls::pread(fd, bytes, size, offset);
}

ssize_t FaultyFiles::pwrite(int fd, const void* bytes, std::size_t size, off_t offset) {
    WIGGAN_INJECT(FileCall::Write)
    return FileCalls::pwrite(fd, bytes, size, offset);
}

int FaultyFiles::fsync(int fd) {
    WIGGAN_INJECT(FileCall::Sync)
    return FileCalls::fsync(fd);
}

int FaultyFiles::tryLock(int fd) {
    WIGGAN_INJECT(FileCall::Lock)
    return FileCalls::tryLock(fd);
}

int FaultyFiles::link(const char* from, const char* to) {
    WIGGAN_INJECT(FileCall::HardLink)
    return FileCalls::link(from, to);
}

int FaultyFiles::renameNoReplace(const char* from, const char* to) {
    WIGGAN_INJECT(FileCall::RenameNoReplace)
    return FileCalls::renameNoReplace(from, to);
}

int FaultyFiles::rename(const char* from, const char* to) {
    WIGGAN_INJECT(FileCall::Rename)
    return FileCalls::rename(from, to);
}

int FaultyFiles::unlink(const char* path) {
    WIGGAN_INJECT(FileCall::Unlink)
    return FileCalls::unlink(path);
}

#undef WIGGAN_INJECT

std::time_t FaultyFiles::now() {
    return FileCalls::now() + later;
}

void FaultyFiles::pause(long nanoseconds) {
    if (pauses)
        FileCalls::pause(nanoseconds);
}

FailingCall::FailingCall(FaultyFiles& files, FileCall call, int nth, int error) : files_(files) {
    files.fail(call, nth, error);
}

FailingCall::~FailingCall() {
    files_.unfail();
}

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the lowest raw score with its 1-based position; the strict comparison keeps the first of
// equal scores.
std::optional<SlotLowest> lowestBySlots(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    // Reads a little-endian number. Bytes past the end of the file count as zero, so a short file
    // gives low values, not an error.
    const auto at = [fd](std::int64_t offset, int size) {
        unsigned char bytes[8] = {};
        const ssize_t got = ::pread(fd, bytes, static_cast<std::size_t>(size), offset);
        std::uint64_t value = 0;
        for (ssize_t i = 0; i < got; ++i)
            value |= std::uint64_t{bytes[i]} << (8 * i);
        return value;
    };
    const auto count = static_cast<std::int32_t>(at(6, 4));
    SlotLowest lowest{999'999'999'999 * 10'000, 0};
    std::int64_t position = 11;
    // Takes count + 1 slots: a count of 3 visits positions 11, 59, 107 and 155, with scores at
    // offsets 50, 98, 146 and 194. A negative count visits none and returns the starting value
    // with position 0.
    for (std::int64_t n = count; n >= 0; --n) {
        const auto raw = static_cast<std::int64_t>(at(position - 1 + 40, 8));
        if (raw < lowest.raw)
            lowest = {raw, static_cast<std::int32_t>(position)};
        position += 48;
        // Checked after the last slot too, so the result is nullopt as soon as the next position
        // would not fit 32 bits.
        if (position > 2'147'483'647) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return lowest;
}

ChildGroup::ChildGroup() {
    // No byte is written to this pipe: closing the write end wakes all waiting children at once.
    if (::pipe2(release_, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
}

// Releases first, since wait() would block on children still held at the pipe.
ChildGroup::~ChildGroup() {
    release();
    wait();
    if (release_[0] >= 0)
        ::close(release_[0]);
}

void ChildGroup::start(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    // The child must close its copy of the write end, or its own read would never meet the end of
    // the pipe.
    if (child == 0) {
        ::close(release_[1]);
        char byte;
        // Returns once the parent closes its end.
        while (::read(release_[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::_exit(work());
    }
    children_.push_back(child);
}

void ChildGroup::release() {
    if (release_[1] >= 0)
        ::close(release_[1]);
    release_[1] = -1;
}

std::vector<int> ChildGroup::wait() {
    std::vector<int> statuses;
    for (const pid_t child : children_) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // Only the low 8 bits of the work's result survive, so 256 reads as 0; -1 marks a child
        // ended by a signal.
        statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    children_.clear();
    return statuses;
}

// Forks once for many rounds: the works see the parent's memory as it was here, and their own
// changes last from round to round.
RacingChildren::RacingChildren(const std::vector<std::function<int()>>& works) {
    for (const auto& work : works) {
        int go[2];
        int result[2];
        if (::pipe2(go, O_CLOEXEC) != 0 || ::pipe2(result, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        const pid_t child = ::fork();
        if (child < 0)
            throw std::runtime_error("fork failed");
        if (child == 0) {
            ::close(go[1]);
            ::close(result[0]);
            for (;;) {
                char byte;
                ssize_t got;
                while ((got = ::read(go[0], &byte, 1)) < 0 && errno == EINTR) {
                }
                if (got != 1)
                    ::_exit(0);
                const char answer = static_cast<char>(work());
                if (::write(result[1], &answer, 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(go[0]);
        ::close(result[1]);
        children_.push_back(child);
        go_.push_back(go[1]);
        results_.push_back(result[0]);
    }
}

RacingChildren::~RacingChildren() {
    // All ends are closed before any wait. Later children inherited the write ends of earlier
    // ones, so they leave from last to first.
    for (const int fd : go_)
        ::close(fd);
    for (const int fd : results_)
        ::close(fd);
    for (const pid_t child : children_) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

std::vector<int> RacingChildren::round() {
    const char byte = 1;
    // Every child gets its byte before any answer is read, so that the works can overlap.
    for (const int fd : go_)
        (void)!::write(fd, &byte, 1);
    std::vector<int> answers;
    for (const int fd : results_) {
        char answer = 0;
        ssize_t got;
        while ((got = ::read(fd, &answer, 1)) < 0 && errno == EINTR) {
        }
        // A child that dies at work shows as end of file and becomes -1.
        answers.push_back(got == 1 ? answer : -1);
    }
    return answers;
}

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the X's in this string, which then holds
    // the path.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/wiggan-scores-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Tests take permissions away; give them back so that everything can be removed.
    std::error_code error;
    // Immutable flags go first, because permissions cannot be changed while they are set.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        if (!it->is_symlink(ignored))
            setImmutable(it->path().string(), false);
    }
    error.clear();
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        // permissions() follows links, so links are passed over to leave their targets alone. A
        // folder gets its rights before the iterator steps into it.
        if (!it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

// A missing file gives empty bytes, just like an empty one.
Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Low byte first: 258 in 4 bytes becomes 02 01 00 00.
void appendInt(Bytes& bytes, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Adds exactly `size` bytes, cutting longer text and padding shorter with spaces, so what follows
// keeps its offset.
void appendText(Bytes& bytes, const std::string& text, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        bytes.push_back(i < text.size() ? static_cast<unsigned char>(text[i]) : ' ');
}

Bytes headerBytesOf(const std::string& magic, std::int32_t count) {
    Bytes bytes;
    appendText(bytes, magic, 6);
    appendInt(bytes, static_cast<std::uint32_t>(count), 4);
    return bytes;
}

Bytes slotBytes(const std::string& firstName, const std::string& lastName, std::int64_t rawScore) {
    Bytes bytes;
    appendText(bytes, firstName, 20);
    appendText(bytes, lastName, 20);
    appendInt(bytes, static_cast<std::uint64_t>(rawScore), 8);
    return bytes;
}

// Takes the stored bytes, not toUtf8(), so zero bytes within a name survive.
Bytes slotBytes(const ScoreRec& rec) {
    const auto text = [](const auto& fixed) {
        return std::string(fixed.bytes.begin(), fixed.bytes.end());
    };
    return slotBytes(text(rec.FirstName), text(rec.LastName), rec.Score.raw);
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes seededFileBytes() {
    const Bytes seed = {'D', 'o', 'v', 'i', ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',
                        ' ', ' ', ' ', ' ', ' ',  ' ',  ' ',  ' ',  'K',  'a',  'l',  'm',
                        'e', 't', 'u', ' ', ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',
                        ' ', ' ', ' ', ' ', 0x80, 0x96, 0x98, 0x00, 0x00, 0x00, 0x00, 0x00};
    const Bytes sentinel = {'M', 'a', 'x', ' ', ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',
                            ' ', ' ', ' ', ' ', ' ',  ' ',  ' ',  ' ',  'V',  'a',  'l',  'u',
                            'e', ' ', ' ', ' ', ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',
                            ' ', ' ', ' ', ' ', 0x00, 0xE8, 0x76, 0x48, 0x17, 0x00, 0x00, 0x00};
    const Bytes header = {0x53, 0x63, 0x6F, 0x72, 0x65, 0x73, 0x03, 0x00, 0x00, 0x00};
    return concat({header, seed, seed, seed, sentinel});
}

// Concerns the folder's entries: files already inside can still be opened for writing.
int lockFolder(const std::string& folder) {
    return lock(folder, 0555, createError);
}

int lockFile(const std::string& path) {
    return lock(path, 0444, openForWritingError);
}

} // namespace wiggan::test

namespace wiggan {
// GoogleTest finds PrintTo through the namespace of its argument's type, hence wiggan and not
// wiggan::test. Zero bytes are spelled out to be visible in failure messages.
void PrintTo(const ScoreRec& rec, std::ostream* out) {
    const auto text = [](const std::string& utf8) {
        std::string shown;
        for (const char ch : utf8)
            shown += ch == '\0' ? std::string("\\0") : std::string(1, ch);
        return shown;
    };
    *out << "{\"" << text(rec.FirstName.toUtf8()) << "\", \"" << text(rec.LastName.toUtf8())
         << "\", " << rec.Score.toText() << "}";
}
} // namespace wiggan
