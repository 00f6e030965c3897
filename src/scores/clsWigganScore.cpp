// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/clsWigganScore.h"

#include "scores/scoreFile.h"
#include "text/basFunctions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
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
constexpr int MaxSearches = 100;
// Slots read at once: 192 KiB.
constexpr std::int64_t BlockSlots = 4096;

bool IsValidMagic(const FixedText<MagicLength>& magic) {
    return magic == FixedText<MagicLength>::fromUtf8(ValidMagic);
}

ScoreRec MakeRec(std::string_view firstName, std::string_view lastName, ScoreValue score) {
    ScoreRec rec;
    rec.FirstName = FixedText<NameLength>::fromUtf8(firstName);
    rec.LastName = FixedText<NameLength>::fromUtf8(lastName);
    rec.Score = score;
    return rec;
}

std::int32_t SlotPosition(std::int64_t slot) {
    return static_cast<std::int32_t>(FirstSlotPosition + SlotSize * slot);
}

struct Lowest {
    ScoreValue score = SearchStart;
    std::int32_t position = 0;

    // Strictly below, so that the first lowest in file order wins.
    void Consider(ScoreValue candidate, std::int64_t slot) {
        if (candidate < score)
            *this = {candidate, SlotPosition(slot)};
    }
};

// Slots 0 to Count, first lowest in file order wins, with the result of reading them one by one.
// Slots are read in blocks. A slot that lies wholly in a hole of a sparse file or at or behind
// the end of the file reads as zeros, so a run of them is settled in one step: only its first
// slot can win. A position that would pass 32 bits is an overflow once every slot before it has
// been looked at.
Lowest SearchLowest(ScoreFile& file) {
    const ScoreHeader header = file.ReadHeader();
    const std::int64_t end = file.Size();
    Lowest lowest;
    const std::int64_t lastSlot = std::min<std::int64_t>(header.Count, LastSearchedSlot);
    std::vector<unsigned char> block;
    std::int64_t slot = 0;
    std::int64_t dataFrom = 0;
    std::int64_t dataUntil = 0;
    while (slot <= lastSlot) {
        const std::int64_t offset = HeaderSize + SlotSize * slot;
        if (offset >= end) {
            lowest.Consider(ScoreValue{}, slot);
            break;
        }
        if (offset < dataFrom || offset >= dataUntil) {
            dataFrom = file.NextData(offset, end);
            if (dataFrom >= offset + SlotSize) {
                lowest.Consider(ScoreValue{}, slot);
                slot += (dataFrom - offset) / SlotSize;
                continue;
            }
            dataUntil = file.NextHole(std::max(offset, dataFrom), end);
        }
        // Every slot that starts before the next hole, the last one perhaps reaching into it; at
        // least this slot, should the file change under the search.
        const std::int64_t count =
            std::min({BlockSlots, lastSlot - slot + 1,
                      std::max<std::int64_t>(1, (dataUntil - offset + SlotSize - 1) / SlotSize)});
        block.resize(static_cast<std::size_t>(count * SlotSize));
        file.Read(offset + 1, block);
        for (std::int64_t i = 0; i < count; ++i)
            lowest.Consider(DecodeScore(block.data() + SlotSize * i), slot + i);
        slot += count;
    }
    if (FirstSlotPosition + SlotSize * (std::int64_t{header.Count} + 1) > MaxPosition)
        throw PositionOverflowError(file.Path());
    return lowest;
}

} // namespace

std::string ProgramFolder() {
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
        struct stat info {};
        const std::string beside = JoinPath(programFolder, FileName);
        if (calls.stat(beside.c_str(), &info) == 0 ||
            calls.access(programFolder.c_str(), W_OK | X_OK) == 0)
            return programFolder;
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
    // Each missing folder on the way is the player's alone. One that cannot be made shows up as
    // the store's usual open failure.
    for (std::size_t slash = 1; slash != std::string::npos;) {
        slash = folder.find('/', slash + 1);
        const std::string part = folder.substr(0, slash);
        calls.makeFolder(part.c_str(), 0700);
    }
    return folder;
}

std::string chooseScoreFolder() {
    return chooseScoreFolderFor(ProgramFolder(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

struct clsWigganScore::Seeding {
    ScoreFile file;
    bool failed = false;
};

// The lowest slot and its bytes as the search read them, so that the write can tell whether
// another copy of the game has written there since.
struct clsWigganScore::Slot {
    std::int32_t position = NoPosition;
    RecBytes bytes{};
};

clsWigganScore::clsWigganScore(ScoreFailureReporter& reporter)
    : clsWigganScore(ProgramFolder(), reporter) {}

clsWigganScore::clsWigganScore(std::string_view folder, ScoreFailureReporter& reporter,
                               FileCalls& calls)
    : filePath_(JoinPath(folder, FileName)), reporter_(reporter), calls_(calls) {}

// A failure is shown first and the handle closed behind it, so that the operation hands back its
// failure value with the file released. While seeding, the frame's open is that of the temporary
// file, made once and then only wound back to position 1.
template <class Result, class Work>
Result clsWigganScore::framed(Seeding* seeding, Result failure, Work&& work) {
    ScoreFile own(filePath_, calls_);
    ScoreFile& file = seeding ? seeding->file : own;
    try {
        if (!seeding)
            own.Open();
        else if (!seeding->file.IsOpen())
            seeding->file.OpenTemporary();
        else
            seeding->file.Rewind();
        Result result = work(file);
        own.Close();
        return result;
    } catch (const ScoreError& error) {
        if (seeding)
            seeding->failed = true;
        reporter_.ReportFailure(error.what());
        own.Close();
        return failure;
    }
}

void clsWigganScore::seedWhenMissing() {
    if (seedingFailed_)
        return;
    struct stat info {};
    if (calls_.stat(filePath_.c_str(), &info) != 0) {
        // No such file, and none can be where a folder of the path is a plain file.
        if (errno == ENOENT || errno == ENOTDIR)
            seed();
        return;
    }
    // An empty file is what an open leaves where seeding failed or the file was deleted.
    if (S_ISREG(info.st_mode) && info.st_size == 0)
        seed();
}

bool clsWigganScore::AddWigganRec(std::string_view FirstName, std::string_view LastName,
                                  ScoreValue Score) {
    seedWhenMissing();
    return AddWigganRec(FirstName, LastName, Score, nullptr);
}

bool clsWigganScore::AddWigganRec(std::string_view FirstName, std::string_view LastName,
                                  ScoreValue Score, Seeding* seeding) {
    return framed(seeding, false, [&](ScoreFile& file) {
        ScoreHeader header = file.ReadHeader();
        if (!IsValidMagic(header.Magic))
            return true;
        const auto position =
            checked<std::int32_t>(std::int64_t{header.Count} * SlotSize + FirstSlotPosition,
                                  [&] { return PositionOverflowError(filePath_); });
        file.WriteRec(position, MakeRec(FirstName, LastName, Score));
        header.Count = checked<std::int32_t>(std::int64_t{header.Count} + 1, [&] {
            return OverflowError(filePath_, "the record count " + std::to_string(header.Count) +
                                                " cannot be raised");
        });
        file.WriteHeader(1, header);
        if (!seeding)
            file.Sync();
        return true;
    });
}

bool clsWigganScore::OpenDatabase() {
    struct stat info {};
    if (calls_.stat(filePath_.c_str(), &info) != 0) {
        const int error = errno;
        // No such file, and none can be where a folder of the path is a plain file.
        if (error != ENOENT && error != ENOTDIR) {
            reporter_.ReportFailure("Cannot check the score file " + QuotedPath(filePath_) + ": " +
                                    std::strerror(error));
            return false;
        }
        seed();
        return true;
    }
    if (!S_ISREG(info.st_mode)) {
        reporter_.ReportFailure("The score file " + QuotedPath(filePath_) +
                                " is not a regular file.");
        return false;
    }
    // What writers that were killed have left beside the file goes at the next start.
    removeStaleFiles(filePath_, calls_);
    if (info.st_size == 0) {
        seed();
        return true;
    }
    return framed(nullptr, false,
                  [](ScoreFile& file) { return IsValidMagic(file.ReadHeader().Magic); });
}

// The seeding's steps write into a temporary file, which gets the name only when every step has
// succeeded and its bytes are on the disk, and only while no file or an empty one has the name;
// a file with content that another instance has put there in the meantime is kept. A failed
// seeding thus leaves no file, and the next operation seeds again.
void clsWigganScore::seed() {
    removeStaleFiles(filePath_, calls_);
    Seeding seeding{ScoreFile(filePath_, calls_)};
    CreateDatabase(seeding);
    for (int i = 0; i < 3; ++i)
        AddWigganRec("Dovi", "Kalmetu", ScoreValue::fromWhole(1000), &seeding);
    AddNewRec("Max", "Value", ScoreValue::fromWhole(10'000'000), &seeding);
    if (seeding.failed || !seeding.file.IsOpen()) {
        seedingFailed_ = true;
        return;
    }
    try {
        seeding.file.Sync();
        seeding.file.Publish();
    } catch (const ScoreError& error) {
        seedingFailed_ = true;
        reporter_.ReportFailure(error.what());
    }
}

bool clsWigganScore::AddNewRec(std::string_view FirstName, std::string_view LastName,
                               ScoreValue Score) {
    seedWhenMissing();
    return AddNewRec(FirstName, LastName, Score, nullptr);
}

bool clsWigganScore::AddNewRec(std::string_view FirstName, std::string_view LastName,
                               ScoreValue Score, Seeding* seeding) {
    // Held from the search to the write, so that two games ending together take two slots. The
    // file being seeded is locked already.
    std::optional<ScoreFileLock> lock;
    if (!seeding)
        lock.emplace(filePath_, calls_);
    enum class Outcome { Written, NotScores, Changed, Failed };
    // Another copy that went on without the lock, or wrote while this one waited in vain, may
    // have taken the slot since the search: then the search runs again.
    for (int search = 0; search < MaxSearches; ++search) {
        const Slot slot = MinRecPosition(seeding);
        if (slot.position == NoPosition)
            return false;
        const Outcome outcome = framed(seeding, Outcome::Failed, [&](ScoreFile& file) {
            // Whatever else is at that name (a picture, a program) is left untouched.
            if (!IsValidMagic(file.ReadHeader(1).Magic))
                return Outcome::NotScores;
            ScoreRec rec = file.ReadRec(slot.position);
            if (EncodeRec(rec) != slot.bytes)
                return Outcome::Changed;
            const ScoreRec entry = MakeRec(FirstName, LastName, Score);
            rec.FirstName = entry.FirstName;
            rec.LastName = entry.LastName;
            rec.Score = entry.Score;
            file.WriteRec(slot.position, rec);
            if (!seeding)
                file.Sync();
            return Outcome::Written;
        });
        if (outcome != Outcome::Changed)
            return outcome == Outcome::Written;
    }
    reporter_.ReportFailure("Cannot write the score file " + QuotedPath(filePath_) + ": " +
                            std::strerror(EAGAIN));
    return false;
}

std::int16_t clsWigganScore::RecCount() {
    seedWhenMissing();
    return framed(nullptr, std::int16_t{0}, [&](ScoreFile& file) {
        const std::int32_t count = file.ReadHeader().Count;
        return checked<std::int16_t>(count, [&] {
            return OverflowError(filePath_,
                                 "the record count " + std::to_string(count) + " is out of range");
        });
    });
}

ScoreValue clsWigganScore::RetMinScore() {
    seedWhenMissing();
    return framed(nullptr, NoScore, [](ScoreFile& file) { return SearchLowest(file).score; });
}

bool clsWigganScore::IsHighScore(ScoreValue score) {
    return score > RetMinScore();
}

ScoreRec clsWigganScore::GetRec(std::int32_t index) {
    seedWhenMissing();
    return framed(nullptr, ScoreRec{}, [&](ScoreFile& file) {
        const auto shortIndex = checked<std::int16_t>(index, [&] {
            return OverflowError(filePath_,
                                 "the record index " + std::to_string(index) + " is out of range");
        });
        // RecCount opens the file under a second handle while this one stays open.
        return file.ReadRec(RecPosition(shortIndex));
    });
}

bool clsWigganScore::CreateDatabase(Seeding& seeding) {
    return framed(&seeding, false, [](ScoreFile& file) {
        ScoreHeader header;
        header.Magic = FixedText<MagicLength>::fromUtf8(ValidMagic);
        header.Count = 0;
        file.WriteHeader(header);
        return true;
    });
}

std::int32_t clsWigganScore::RecPosition(std::int16_t index) {
    const std::int16_t count = RecCount();
    if (index >= count || index < 0)
        return NoPosition;
    // Positions are worked out in 16 bits: indexes from 683 on no longer fit.
    return checked<std::int16_t>(std::int32_t{SlotSize} * index + FirstSlotPosition, [&] {
        return OverflowError(filePath_, "the position of record " + std::to_string(index) +
                                            " is out of range");
    });
}

clsWigganScore::Slot clsWigganScore::MinRecPosition(Seeding* seeding) {
    return framed(seeding, Slot{}, [](ScoreFile& file) {
        Slot slot;
        slot.position = SearchLowest(file).position;
        // Position 0 has no slot; the write's read reports it.
        if (slot.position > 0)
            file.Read(slot.position, slot.bytes);
        return slot;
    });
}

} // namespace wiggan
