// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scores/clsWigganScore.h"

#include "scores/scoreFile.h"
#include "text/basFunctions.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace wiggan {

namespace {

constexpr std::string_view FileName = "Wiggan.dat";
constexpr std::string_view ValidMagic = "Scores";
constexpr std::int32_t FirstSlotPosition = 11;
constexpr std::int32_t SlotSize = 48;
constexpr std::int32_t HeaderLength = 10;
constexpr ScoreValue SearchStart = ScoreValue::fromWhole(999'999'999'999);
constexpr ScoreValue NoScore = ScoreValue::fromWhole(-1);
constexpr std::int32_t NoPosition = -1;
constexpr std::int64_t MaxPosition = std::numeric_limits<std::int32_t>::max();

bool IsValidMagic(const FixedText<6>& magic) {
    return magic == FixedText<6>::fromUtf8(ValidMagic);
}

ScoreRec MakeRec(std::string_view firstName, std::string_view lastName, ScoreValue score) {
    ScoreRec rec;
    rec.FirstName = FixedText<20>::fromUtf8(firstName);
    rec.LastName = FixedText<20>::fromUtf8(lastName);
    rec.Score = score;
    return rec;
}

// Open, work, close. A failure is shown first and the handle closed behind it, so that the
// operation hands back its failure value with the file released.
template <class Result, class Work>
Result Framed(const std::string& path, ScoreFailureReporter& reporter, Result failure,
              Work&& work) {
    ScoreFile file(path);
    try {
        file.Open();
        Result result = work(file);
        file.Close();
        return result;
    } catch (const ScoreError& error) {
        reporter.ReportFailure(error.what());
        file.Close();
        return failure;
    }
}

struct Lowest {
    ScoreValue score = SearchStart;
    std::int32_t position = 0;
};

// Slots 0 to Count, first lowest in file order wins. Slots that start at or behind the end of the
// file all read as zeros, so the run of them is settled in one step: its first slot is the only
// one that can win, and only the position's overflow remains to be found out.
Lowest SearchLowest(ScoreFile& file) {
    const ScoreHeader header = file.ReadHeader();
    const std::int64_t end = file.Size();
    Lowest lowest;
    std::int64_t n = header.Count;
    std::int64_t position = FirstSlotPosition;
    while (n >= 0) {
        if (position - 1 >= end) {
            if (ScoreValue{} < lowest.score)
                lowest = {ScoreValue{}, static_cast<std::int32_t>(position)};
            // Each of the n + 1 slots left moves the position on by one slot.
            if (position + SlotSize * (n + 1) > MaxPosition)
                throw OverflowError(file.Path(),
                                    "the record position passes " + std::to_string(MaxPosition));
            return lowest;
        }
        const ScoreRec rec = file.ReadRec(position);
        if (rec.Score < lowest.score)
            lowest = {rec.Score, static_cast<std::int32_t>(position)};
        position += SlotSize;
        if (position > MaxPosition)
            throw OverflowError(file.Path(),
                                "the record position passes " + std::to_string(MaxPosition));
        --n;
    }
    return lowest;
}

std::int32_t CheckedInt32(std::int64_t value, const std::string& path, const std::string& detail) {
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw OverflowError(path, detail);
    return static_cast<std::int32_t>(value);
}

std::int16_t CheckedInt16(std::int64_t value, const std::string& path, const std::string& detail) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        throw OverflowError(path, detail);
    return static_cast<std::int16_t>(value);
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

bool clsWigganScore::AddWigganRec(std::string_view FirstName, std::string_view LastName,
                                  ScoreValue Score) {
    return Framed(filePath_, reporter_, false, [&](ScoreFile& file) {
        ScoreHeader header = file.ReadHeader();
        if (!IsValidMagic(header.Magic))
            return true;
        const std::string positionDetail =
            "the record position passes " + std::to_string(MaxPosition);
        std::int32_t position =
            CheckedInt32(std::int64_t{header.Count} * SlotSize, filePath_, positionDetail);
        position =
            CheckedInt32(std::int64_t{position} + HeaderLength + 1, filePath_, positionDetail);
        file.WriteRec(position, MakeRec(FirstName, LastName, Score));
        header.Count =
            CheckedInt32(std::int64_t{header.Count} + 1, filePath_,
                         "the record count " + std::to_string(header.Count) + " cannot be raised");
        file.WriteHeader(1, header);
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
        CreateDatabase();
        for (int i = 0; i < 3; ++i)
            AddWigganRec("Dovi", "Kalmetu", ScoreValue::fromWhole(1000));
        AddNewRec("Max", "Value", ScoreValue::fromWhole(10'000'000));
        return true;
    }
    if (!S_ISREG(info.st_mode)) {
        reporter_.ReportFailure("The score file " + QuotedPath(filePath_) +
                                " is not a regular file.");
        return false;
    }
    return Framed(filePath_, reporter_, false,
                  [](ScoreFile& file) { return IsValidMagic(file.ReadHeader().Magic); });
}

bool clsWigganScore::AddNewRec(std::string_view FirstName, std::string_view LastName,
                               ScoreValue Score) {
    const std::int32_t position = MinRecPosition();
    if (position == NoPosition)
        return false;
    return Framed(filePath_, reporter_, false, [&](ScoreFile& file) {
        ScoreRec rec = file.ReadRec(position);
        const ScoreRec entry = MakeRec(FirstName, LastName, Score);
        rec.FirstName = entry.FirstName;
        rec.LastName = entry.LastName;
        rec.Score = entry.Score;
        file.WriteRec(position, rec);
        return true;
    });
}

std::int16_t clsWigganScore::RecCount() {
    return Framed(filePath_, reporter_, std::int16_t{0}, [&](ScoreFile& file) {
        const std::int32_t count = file.ReadHeader().Count;
        return CheckedInt16(count, filePath_,
                            "the record count " + std::to_string(count) + " is out of range");
    });
}

ScoreValue clsWigganScore::RetMinScore() {
    return Framed(filePath_, reporter_, NoScore,
                  [](ScoreFile& file) { return SearchLowest(file).score; });
}

ScoreRec clsWigganScore::GetRec(std::int32_t index) {
    return Framed(filePath_, reporter_, ScoreRec{}, [&](ScoreFile& file) {
        const std::int16_t shortIndex = CheckedInt16(
            index, filePath_, "the record index " + std::to_string(index) + " is out of range");
        // RecCount opens the file under a second handle while this one stays open.
        return file.ReadRec(RecPosition(shortIndex));
    });
}

bool clsWigganScore::CreateDatabase() {
    return Framed(filePath_, reporter_, false, [](ScoreFile& file) {
        ScoreHeader header;
        header.Magic = FixedText<6>::fromUtf8(ValidMagic);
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
    return CheckedInt16(std::int32_t{SlotSize} * index + HeaderLength + 1, filePath_,
                        "the position of record " + std::to_string(index) + " is out of range");
}

std::int32_t clsWigganScore::MinRecPosition() {
    return Framed(filePath_, reporter_, NoPosition,
                  [](ScoreFile& file) { return SearchLowest(file).position; });
}

} // namespace wiggan
