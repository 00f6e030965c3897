// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/clsWigganScore.h"

#include "scores/scoreFile.h"
#include "text/basFunctions.h"

#include <algorithm>
#include <cerrno>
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
        if (static_cast<std::size_t>(n) < buffer.size()) {
            const std::string program(buffer.data(), static_cast<std::size_t>(n));
            const auto slash = program.find_last_of('/');
            if (slash == std::string::npos)
                return ".";
            return slash == 0 ? std::string("/") : program.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);
    }
}

clsWigganScore::clsWigganScore(ScoreFailureReporter& reporter)
    : clsWigganScore(ProgramFolder(), reporter) {}

clsWigganScore::clsWigganScore(std::string_view folder, ScoreFailureReporter& reporter)
    : filePath_(JoinPath(folder, FileName)), reporter_(reporter) {}

// A failure is shown first and the handle closed behind it, so that the operation hands back its
// failure value with the file released. While seeding, the frame's open is that of the unnamed
// file, made once and then only wound back to position 1.
template <class Result, class Work> Result clsWigganScore::framed(Result failure, Work&& work) {
    ScoreFile own(filePath_);
    ScoreFile& file = seeding_ ? *seeding_ : own;
    try {
        if (!seeding_)
            own.Open();
        else if (!seeding_->IsOpen())
            seeding_->OpenUnnamed();
        else
            seeding_->Rewind();
        Result result = work(file);
        own.Close();
        return result;
    } catch (const ScoreError& error) {
        if (seeding_)
            seedingFailed_ = true;
        reporter_.ReportFailure(error.what());
        own.Close();
        return failure;
    }
}

bool clsWigganScore::AddWigganRec(std::string_view FirstName, std::string_view LastName,
                                  ScoreValue Score) {
    return framed(false, [&](ScoreFile& file) {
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
        if (!seeding_)
            file.Sync();
        return true;
    });
}

bool clsWigganScore::OpenDatabase() {
    struct stat info {};
    if (::stat(filePath_.c_str(), &info) != 0) {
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
    return framed(false, [](ScoreFile& file) { return IsValidMagic(file.ReadHeader().Magic); });
}

// The seeding's steps write into a file without a name, which gets the name only when every step
// has succeeded and its bytes are on the disk; a file that another instance has put there in the
// meantime is kept. A failed seeding thus leaves no file, and the next start seeds again.
void clsWigganScore::seed() {
    ScoreFile unnamed(filePath_);
    struct Seeding {
        clsWigganScore& store;
        Seeding(clsWigganScore& store, ScoreFile& file) : store(store) {
            store.seeding_ = &file;
            store.seedingFailed_ = false;
        }
        ~Seeding() { store.seeding_ = nullptr; }
    };
    {
        const Seeding seeding(*this, unnamed);
        CreateDatabase();
        for (int i = 0; i < 3; ++i)
            AddWigganRec("Dovi", "Kalmetu", ScoreValue::fromWhole(1000));
        AddNewRec("Max", "Value", ScoreValue::fromWhole(10'000'000));
    }
    if (seedingFailed_ || !unnamed.IsOpen())
        return;
    try {
        unnamed.Sync();
        unnamed.Publish();
    } catch (const ScoreError& error) {
        reporter_.ReportFailure(error.what());
    }
}

bool clsWigganScore::AddNewRec(std::string_view FirstName, std::string_view LastName,
                               ScoreValue Score) {
    // Held from the search to the write, so that two games ending together take two slots. The
    // file being seeded is locked already.
    std::optional<ScoreFileLock> lock;
    if (!seeding_)
        lock.emplace(filePath_);
    const std::int32_t position = MinRecPosition();
    if (position == NoPosition)
        return false;
    return framed(false, [&](ScoreFile& file) {
        // Whatever else is at that name (a picture, a program) is left untouched.
        if (!IsValidMagic(file.ReadHeader(1).Magic))
            return false;
        ScoreRec rec = file.ReadRec(position);
        const ScoreRec entry = MakeRec(FirstName, LastName, Score);
        rec.FirstName = entry.FirstName;
        rec.LastName = entry.LastName;
        rec.Score = entry.Score;
        file.WriteRec(position, rec);
        if (!seeding_)
            file.Sync();
        return true;
    });
}

std::int16_t clsWigganScore::RecCount() {
    return framed(std::int16_t{0}, [&](ScoreFile& file) {
        const std::int32_t count = file.ReadHeader().Count;
        return checked<std::int16_t>(count, [&] {
            return OverflowError(filePath_,
                                 "the record count " + std::to_string(count) + " is out of range");
        });
    });
}

ScoreValue clsWigganScore::RetMinScore() {
    return framed(NoScore, [](ScoreFile& file) { return SearchLowest(file).score; });
}

ScoreRec clsWigganScore::GetRec(std::int32_t index) {
    return framed(ScoreRec{}, [&](ScoreFile& file) {
        const auto shortIndex = checked<std::int16_t>(index, [&] {
            return OverflowError(filePath_,
                                 "the record index " + std::to_string(index) + " is out of range");
        });
        // RecCount opens the file under a second handle while this one stays open.
        return file.ReadRec(RecPosition(shortIndex));
    });
}

bool clsWigganScore::CreateDatabase() {
    return framed(false, [](ScoreFile& file) {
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

std::int32_t clsWigganScore::MinRecPosition() {
    return framed(NoPosition, [](ScoreFile& file) { return SearchLowest(file).position; });
}

} // namespace wiggan
