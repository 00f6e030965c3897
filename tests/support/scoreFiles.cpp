// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scoreFiles.h"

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
#include <unistd.h>

namespace wiggan::test {

namespace {

// Gives the score tests temporary folders, hand-built file bytes and a way to take write access
// away. Locking sets permission bits, probes whether they stop the current user, and turns to the
// immutable flag if they do not. TempFolder's destructor undoes such changes on the folder's
// entries before removing them. The byte builders append to plain vectors and are combined into
// headers, slots and whole files.
int CreateError(const std::string& folder) {
    const std::string probe = folder + "/.probe";
    const int fd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return 0;
}

// Opens without O_CREAT or O_TRUNC, so the probe leaves the content alone and a missing file gives
// its own error.
int OpenForWritingError(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

// Failures are silent here, for instance without the privilege or on a file system without such
// flags; Lock() learns the outcome by probing again.
void SetImmutable(const std::string& path, bool on) {
    // Read access is enough to change flags and also works on folders; O_NONBLOCK keeps the open
    // of a FIFO from waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && ((flags & FS_IMMUTABLE_FL) != 0) != on) {
        // Runs only when the bit differs from `on`, so flipping it sets or clears it and leaves
        // the other flags as they were.
        flags ^= FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}

// An ordinary user is stopped by the mode, and the first probe's EACCES is returned without
// touching the flag. Root passes that probe with 0, gets the flag set, and the second probe tells
// whether it holds.
int Lock(const std::string& path, mode_t mode, int (*probe)(const std::string&)) {
    ::chmod(path.c_str(), mode);
    if (const int error = probe(path))
        return error;
    SetImmutable(path, true);
    return probe(path);
}

} // namespace

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp() replaces the X characters in place, so the string
    // ends up holding the real path.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/wiggan-scores-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Tests take permissions away; give them back so that everything can be removed.
    std::error_code error;
    // Immutable flags go first, since the permissions of an immutable file cannot be changed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code ignored;
        // Opening a symbolic link would follow it and change a target that may lie outside the
        // folder.
        if (!it->is_symlink(ignored))
            SetImmutable(it->path().string(), false);
    }
    error.clear();
    // A folder is visited before its content, so the rights it gets here are in place when the
    // next increment enters it.
    for (auto it = std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Kept apart from `error`, so that one entry's failure does not end the walk.
        std::error_code ignored;
        if (!it->is_symlink(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    }
    // The walk covers only what lies inside, so the folder itself gets its rights here; removing
    // entries needs write access to it.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives no bytes, like an empty one.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Lowest byte first: 258 in 4 bytes gives 02 01 00 00. `size` may be at most 8, the width of the
// value.
void AppendInt(Bytes& bytes, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void AppendText(Bytes& bytes, const std::string& text, std::size_t size) {
    // Counts bytes, not characters, so a cut can fall inside a multi-byte UTF-8 character.
    for (std::size_t i = 0; i < size; ++i)
        bytes.push_back(i < text.size() ? static_cast<unsigned char>(text[i]) : ' ');
}

Bytes HeaderBytesOf(const std::string& magic, std::int32_t count) {
    Bytes bytes;
    AppendText(bytes, magic, 6);
    AppendInt(bytes, static_cast<std::uint32_t>(count), 4);
    return bytes;
}

Bytes SlotBytes(const std::string& firstName, const std::string& lastName, std::int64_t rawScore) {
    Bytes bytes;
    AppendText(bytes, firstName, 20);
    AppendText(bytes, lastName, 20);
    // The cast keeps the two's complement pattern, so a raw score of -1 becomes eight FF bytes.
    AppendInt(bytes, static_cast<std::uint64_t>(rawScore), 8);
    return bytes;
}

Bytes SlotBytes(const ScoreRec& rec) {
    const auto text = [](const auto& fixed) {
        // Takes the whole fixed field, zero bytes included, instead of stopping at the first one.
        return std::string(fixed.bytes.begin(), fixed.bytes.end());
    };
    return SlotBytes(text(rec.FirstName), text(rec.LastName), rec.Score.raw);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Literal bytes keep this independent of the Append helpers. The header's 10 bytes and four slots
// of 48 make 202.
Bytes SeededFileBytes() {
    const Bytes seed = {'D', 'o', 'v', 'i', ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',
                        ' ', ' ', ' ', ' ', ' ',  ' ',  ' ',  ' ',  'K',  'a',  'l',  'm',
                        'e', 't', 'u', ' ', ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',
                        ' ', ' ', ' ', ' ', 0x80, 0x96, 0x98, 0x00, 0x00, 0x00, 0x00, 0x00};
    const Bytes sentinel = {'M', 'a', 'x', ' ', ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',
                            ' ', ' ', ' ', ' ', ' ',  ' ',  ' ',  ' ',  'V',  'a',  'l',  'u',
                            'e', ' ', ' ', ' ', ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',
                            ' ', ' ', ' ', ' ', 0x00, 0xE8, 0x76, 0x48, 0x17, 0x00, 0x00, 0x00};
    const Bytes header = {0x53, 0x63, 0x6F, 0x72, 0x65, 0x73, 0x03, 0x00, 0x00, 0x00};
    return Concat({header, seed, seed, seed, sentinel});
}

int LockFolder(const std::string& folder) {
    // Reading and searching stay allowed, so the files inside can still be listed and opened.
    return Lock(folder, 0555, CreateError);
}

int LockFile(const std::string& path) {
    return Lock(path, 0444, OpenForWritingError);
}

} // namespace wiggan::test

namespace wiggan {
// Lies in ScoreRec's namespace so that GoogleTest finds it. A zero byte is written as a visible
// \0, which keeps names that differ only there apart in the output.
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
