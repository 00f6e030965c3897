// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/clsWigganScore.h"

#include "scores/ScoreFile.h"
#include "text/basFunctions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace wiggan {

namespace {

constexpr std::string_view FileName = "Wiggan.dat";
constexpr std::string_view ValidMagic = "Scores";
constexpr ScoreValue SearchStart = ScoreValue::fromWhole(999'999'999'999);
constexpr ScoreValue NoScore = ScoreValue::fromWhole(-1);
constexpr std::int32_t NoPosition = -1;
// The last slot that the search reads before its position passes 32 bits.
constexpr std::int64_t LastSearchedSlot = (MaxPosition - FirstSlotPosition) / SlotSize;
// Searches that AddNewRec makes before it gives up on a file that keeps changing under it.
constexpr int MaxSearches = 3;
// Slots read at once: 192 KiB.
constexpr std::int64_t BlockSlots = 4096;
// Each step of a seeding opens the file, so an unusable folder shows its reason once for each.
constexpr int SeedingSteps = 5;

bool isValidMagic(const FixedText<MagicLength>& magic) {
    return magic == FixedText<MagicLength>::fromUtf8(ValidMagic);
}

ScoreRec makeRec(std::string_view firstName, std::string_view lastName, ScoreValue score) {
    ScoreRec rec;
    rec.FirstName = FixedText<NameLength>::fromUtf8(firstName);
    rec.LastName = FixedText<NameLength>::fromUtf8(lastName);
    rec.Score = score;
    return rec;
}

std::int32_t slotPosition(std::int64_t slot) {
    return static_cast<std::int32_t>(FirstSlotPosition + SlotSize * slot);
}

// Writes through to the file and keeps what each write replaced, so that a record that did not
// reach the disk can be taken back.
class UndoableFile {
public:
    explicit UndoableFile(ScoreFile& file) : file_(file) {}

    void read(std::int64_t position, std::span<unsigned char> bytes) {
        file_.read(position, bytes);
    }
    void write(std::int64_t position, std::span<const unsigned char> bytes) {
        std::vector<unsigned char> old(bytes.size());
        file_.read(position, old);
        file_.write(position, bytes);
        replaced_.emplace_back(position, std::move(old));
    }
    // A failed sync is a failed record: the file gets back what it held, as far as it can, so
    // that whoever reads it next sees no entry that may not be on the disk.
    void sync() {
        try {
            file_.sync();
        } catch (const ScoreError&) {
            try {
                for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it)
                    file_.write(it->first, it->second);
            } catch (const ScoreError&) {
            }
            throw;
        }
    }

private:
    ScoreFile& file_;
    std::vector<std::pair<std::int64_t, std::vector<unsigned char>>> replaced_;
};

// The work of CreateDatabase.
template <class File> void writeEmptyTable(File& file) {
    ScoreHeader header;
    header.Magic = FixedText<MagicLength>::fromUtf8(ValidMagic);
    header.Count = 0;
    writeHeader(file, 1, header);
}

// The work of AddWigganRec: the record goes into slot Count, and Count is raised.
template <class File> void appendRec(File& file, const std::string& path, const ScoreRec& entry) {
    ScoreHeader header = readHeader(file, 1);
    if (!isValidMagic(header.Magic))
        return;
    const auto position =
        checked<std::int32_t>(std::int64_t{header.Count} * SlotSize + FirstSlotPosition,
                              [&] { return positionOverflowError(path); });
    writeRec(file, position, entry);
    header.Count = checked<std::int32_t>(std::int64_t{header.Count} + 1, [&] {
        return overflowError(path, "the record count " + std::to_string(header.Count) +
                                       " cannot be raised");
    });
    writeHeader(file, 1, header);
}

} // namespace

// The bytes let the write tell whether another copy of the game has written there since.
struct LowestSlot {
    ScoreValue score = SearchStart;
    std::int32_t position = 0;
    RecBytes bytes{};

    // Strictly below, so that the first lowest in file order wins; no bytes are zeros.
    void consider(ScoreValue candidate, std::int64_t slot, const unsigned char* from) {
        if (candidate >= score)
            return;
        score = candidate;
        position = slotPosition(slot);
        if (from)
            std::copy_n(from, SlotSize, bytes.begin());
        else
            bytes.fill(0);
    }
};

namespace {

using Slot = LowestSlot;

// Slots 0 to Count in blocks, first lowest wins; a run in a hole or past the end reads as zeros,
// so only its first can. Past 32 bits, an overflow once every slot before it has been read.
template <class File> Slot SearchLowest(File& file) {
    const ScoreHeader header = readHeader(file, 1);
    const std::int64_t end = file.size();
    Slot lowest;
    const std::int64_t lastSlot = std::min<std::int64_t>(header.Count, LastSearchedSlot);
    std::vector<unsigned char> block;
    std::int64_t slot = 0;
    std::int64_t dataFrom = 0;
    std::int64_t dataUntil = 0;
    while (slot <= lastSlot) {
        const std::int64_t offset = HeaderSize + SlotSize * slot;
        if (offset >= end) {
            lowest.consider(ScoreValue{}, slot, nullptr);
            break;
        }
        if (offset < dataFrom || offset >= dataUntil) {
            dataFrom = file.nextData(offset, end);
            if (dataFrom >= offset + SlotSize) {
                lowest.consider(ScoreValue{}, slot, nullptr);
                slot += (dataFrom - offset) / SlotSize;
                continue;
            }
            dataUntil = file.nextHole(std::max(offset, dataFrom), end);
        }
        // Every slot that starts before the next hole, the last one perhaps reaching into it; at
        // least this slot, should the file change under the search.
        const std::int64_t count =
            std::min({BlockSlots, lastSlot - slot + 1,
                      std::max<std::int64_t>(1, (dataUntil - offset + SlotSize - 1) / SlotSize)});
        block.resize(static_cast<std::size_t>(count * SlotSize));
        file.read(offset + 1, block);
        for (std::int64_t i = 0; i < count; ++i) {
            const unsigned char* bytes = block.data() + SlotSize * i;
            lowest.consider(decodeScore(bytes), slot + i, bytes);
        }
        slot += count;
    }
    if (FirstSlotPosition + SlotSize * (std::int64_t{header.Count} + 1) > MaxPosition)
        throw positionOverflowError(file.path());
    return lowest;
}

enum class Outcome { Written, NotScores, Changed };

// AddNewRec's write, made only while the slot still holds the bytes that the search read there.
template <class File> Outcome writeNewRec(File& file, const Slot& slot, const ScoreRec& entry) {
    // Whatever else is at that name (a picture, a program) is left untouched.
    if (!isValidMagic(readHeader(file, 1).Magic))
        return Outcome::NotScores;
    RecBytes now;
    file.read(slot.position, now);
    if (now != slot.bytes)
        return Outcome::Changed;
    writeRec(file, slot.position, entry);
    return Outcome::Written;
}

// 0 when the folder may hold the file: a real folder, the player's own unless it is the program's.
int folderError(const std::string& folder, FileCalls& calls) {
    struct stat info {};
    if (calls.lstat(folder.c_str(), &info) != 0)
        return errno;
    if (S_ISLNK(info.st_mode))
        return ELOOP;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    if (info.st_uid != ::geteuid() && folder != programFolder())
        return EACCES;
    return 0;
}

} // namespace

std::string programFolder() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return ".";
        if (static_cast<std::size_t>(n) < buffer.size())
            return folderOf(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        buffer.resize(buffer.size() * 2);
    }
}

std::string chooseScoreFolderFor(const std::string& programFolder, const char* dataHome,
                                 const char* home, FileCalls& calls) {
    // A distribution's or an administrator's install: even root playing must leave no file there
    // that no package owns.
    const bool installed = programFolder == "/usr" || programFolder.starts_with("/usr/");
    if (!installed) {
        // A file there that this player may not write (another user's, root's) is not theirs.
        struct stat info {};
        const std::string beside = JoinPath(programFolder, FileName);
        if (calls.lstat(beside.c_str(), &info) == 0) {
            if (S_ISREG(info.st_mode) && calls.access(beside.c_str(), R_OK | W_OK) == 0)
                return programFolder;
        } else if (errno == ENOENT && calls.access(programFolder.c_str(), W_OK | X_OK) == 0) {
            return programFolder;
        }
    }
    // Only an absolute XDG_DATA_HOME or HOME counts; a relative one is to be ignored.
    std::string base;
    if (dataHome && dataHome[0] == '/')
        base = dataHome;
    else if (home && home[0] == '/')
        base = JoinPath(home, ".local/share");
    else
        return programFolder;
    const std::string folder = JoinPath(base, "wiggan");
    // Each missing folder on the way is the player's alone. One that cannot be made, or is no
    // real folder of the player's, shows up as the store's usual open failure.
    for (std::size_t slash = 1; slash != std::string::npos;) {
        slash = folder.find('/', slash + 1);
        const std::string part = folder.substr(0, slash);
        calls.makeFolder(part.c_str(), 0700);
    }
    return folder;
}

std::string chooseScoreFolder() {
    return chooseScoreFolderFor(programFolder(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

clsWigganScore::clsWigganScore(ScoreFailureReporter& reporter)
    : clsWigganScore(programFolder(), reporter) {}

clsWigganScore::clsWigganScore(std::string_view folder, ScoreFailureReporter& reporter,
                               FileCalls& calls)
    : filePath_(JoinPath(folder, FileName)), reporter_(reporter), calls_(calls),
      folderError_(folderError(std::string(folder), calls)) {}

template <class Result, class Work> Result clsWigganScore::guarded(Result failure, Work&& work) {
    try {
        return work();
    } catch (const ScoreError& error) {
        reporter_.reportFailure(error.what());
        return failure;
    }
}

template <class Result, class Work> Result clsWigganScore::framed(Result failure, Work&& work) {
    return guarded(failure, [&]() -> Result {
        ScoreFile file(filePath_, calls_);
        openFile(file);
        return work(file);
    });
}

void clsWigganScore::checkFolder() const {
    if (folderError_)
        throw fileError("open", filePath_, folderError_);
}

void clsWigganScore::openFile(ScoreFile& file) const {
    checkFolder();
    file.open();
}

void clsWigganScore::seedWhenMissing() {
    if (seedingFailed_)
        return;
    struct stat info {};
    if (calls_.lstat(filePath_.c_str(), &info) != 0) {
        // No such file, and none can be where a folder of the path is a plain file.
        if (errno == ENOENT || errno == ENOTDIR)
            seed();
        return;
    }
    // An empty file is what an open leaves where seeding failed or the file was deleted.
    if (S_ISREG(info.st_mode) && info.st_size == 0)
        seed();
}

// Composed in memory by the record functions and published whole, over no file or an empty one:
// a failed seeding leaves no file, and the next operation seeds again.
void clsWigganScore::seed() {
    ScoreBytes bytes(filePath_);
    writeEmptyTable(bytes);
    for (int i = 0; i < 3; ++i)
        appendRec(bytes, filePath_, makeRec("Dovi", "Kalmetu", ScoreValue::fromWhole(1000)));
    writeNewRec(bytes, SearchLowest(bytes),
                makeRec("Max", "Value", ScoreValue::fromWhole(10'000'000)));

    std::optional<TemporaryFile> temporary;
    try {
        checkFolder();
        removeStaleFiles(filePath_, calls_);
        temporary.emplace(filePath_, calls_);
    } catch (const ScoreError& error) {
        seedingFailed_ = true;
        for (int step = 0; step < SeedingSteps; ++step)
            reporter_.reportFailure(error.what());
        return;
    }
    try {
        temporary->publish(bytes.bytes());
    } catch (const ScoreError& error) {
        temporary.reset();
        seedingFailed_ = true;
        reporter_.reportFailure(error.what());
    }
}

bool clsWigganScore::OpenDatabase() {
    struct stat info {};
    if (calls_.lstat(filePath_.c_str(), &info) != 0) {
        const int error = errno;
        // No such file, and none can be where a folder of the path is a plain file.
        if (error != ENOENT && error != ENOTDIR) {
            reporter_.reportFailure(fileError("check", filePath_, error).what());
            return false;
        }
        seed();
        return true;
    }
    // A link is never followed: in a shared folder it may lead to another user's file.
    if (S_ISLNK(info.st_mode)) {
        reporter_.reportFailure(fileError("check", filePath_, ELOOP).what());
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        reporter_.reportFailure("The score file " + quotedPath(filePath_) +
                                " is not a regular file.");
        return false;
    }
    // What writers that were killed have left beside the file goes at the next start.
    if (!folderError_)
        removeStaleFiles(filePath_, calls_);
    if (info.st_size == 0) {
        seed();
        return true;
    }
    return framed(false, [](ScoreFile& file) { return isValidMagic(readHeader(file, 1).Magic); });
}

bool clsWigganScore::AddWigganRec(std::string_view FirstName, std::string_view LastName,
                                  ScoreValue Score) {
    seedWhenMissing();
    const ScoreRec entry = makeRec(FirstName, LastName, Score);
    return guarded(false, [&] {
        checkFolder();
        const ScoreFileLock lock(filePath_, calls_);
        ScoreFile file(filePath_, calls_);
        openFile(file);
        UndoableFile undoable(file);
        appendRec(undoable, filePath_, entry);
        undoable.sync();
        return true;
    });
}

bool clsWigganScore::AddNewRec(std::string_view FirstName, std::string_view LastName,
                               ScoreValue Score) {
    seedWhenMissing();
    const ScoreRec entry = makeRec(FirstName, LastName, Score);
    return guarded(false, [&] {
        checkFolder();
        // Held from the search to the write, so that two games ending together take two slots.
        const ScoreFileLock lock(filePath_, calls_);
        // Only a copy that took over the lock file of a writer stalled for longer than any writer
        // holds one can have written the slot since the search; then the search runs again.
        for (int search = 0; search < MaxSearches; ++search) {
            const Slot slot = MinRecPosition();
            ScoreFile file(filePath_, calls_);
            openFile(file);
            UndoableFile undoable(file);
            switch (writeNewRec(undoable, slot, entry)) {
            case Outcome::NotScores:
                return false;
            case Outcome::Changed:
                continue;
            case Outcome::Written:
                undoable.sync();
                return true;
            }
        }
        throw ScoreFileInUse(filePath_);
    });
}

std::int16_t clsWigganScore::RecCount() {
    seedWhenMissing();
    return framed(std::int16_t{0}, [&](ScoreFile& file) {
        const std::int32_t count = readHeader(file, 1).Count;
        return checked<std::int16_t>(count, [&] {
            return overflowError(filePath_,
                                 "the record count " + std::to_string(count) + " is out of range");
        });
    });
}

ScoreValue clsWigganScore::RetMinScore() {
    seedWhenMissing();
    return framed(NoScore, [](ScoreFile& file) { return SearchLowest(file).score; });
}

bool clsWigganScore::IsHighScore(ScoreValue score) {
    return score > RetMinScore();
}

ScoreRec clsWigganScore::GetRec(std::int32_t index) {
    seedWhenMissing();
    return framed(ScoreRec{}, [&](ScoreFile& file) {
        const auto shortIndex = checked<std::int16_t>(index, [&] {
            return overflowError(filePath_,
                                 "the record index " + std::to_string(index) + " is out of range");
        });
        // RecCount opens the file under a second handle while this one stays open.
        return readRec(file, RecPosition(shortIndex));
    });
}

std::int32_t clsWigganScore::RecPosition(std::int16_t index) {
    const std::int16_t count = RecCount();
    if (index >= count || index < 0)
        return NoPosition;
    // Positions are worked out in 16 bits: indexes from 683 on no longer fit.
    return checked<std::int16_t>(std::int32_t{SlotSize} * index + FirstSlotPosition, [&] {
        return overflowError(filePath_, "the position of record " + std::to_string(index) +
                                            " is out of range");
    });
}

LowestSlot clsWigganScore::MinRecPosition() {
    ScoreFile file(filePath_, calls_);
    openFile(file);
    return SearchLowest(file);
}

} // namespace wiggan
