// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The score store: every operation opens "Wiggan.dat", works and closes it again.
#pragma once

#include "engine/types.h"
#include "scores/cp1252.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wiggan {

// A fixed text of N characters, held as N bytes of Windows-1252 as in the file.
template <std::size_t N> struct FixedText {
    std::array<char, N> bytes{};

    // Encodes UTF-8 to Windows-1252 ("?" for what it lacks), cut to N characters and filled up
    // with spaces.
    static FixedText fromUtf8(std::string_view text);
    // All N characters, trailing spaces and zero bytes included.
    std::string toUtf8() const;
    bool operator==(const FixedText&) const = default;
};

template <std::size_t N> FixedText<N> FixedText<N>::fromUtf8(std::string_view text) {
    FixedText fixed;
    cp1252::EncodeFixed(text, fixed.bytes.data(), N);
    return fixed;
}

template <std::size_t N> std::string FixedText<N>::toUtf8() const {
    return cp1252::DecodeToUtf8(bytes.data(), N);
}

struct ScoreHeader {
    FixedText<6> Magic;
    std::int32_t Count = 0;
    bool operator==(const ScoreHeader&) const = default;
};

struct ScoreRec {
    FixedText<20> FirstName;
    FixedText<20> LastName;
    ScoreValue Score;
    bool operator==(const ScoreRec&) const = default;
};

// How the store reports a failure; the program shows a message box, tests record the text.
class ScoreFailureReporter {
public:
    virtual ~ScoreFailureReporter() = default;
    virtual void ReportFailure(const std::string& description) = 0;
};

// The folder that holds the running program.
std::string ProgramFolder();

class clsWigganScore {
public:
    // The file lives beside the running program.
    explicit clsWigganScore(ScoreFailureReporter& reporter);
    // The file lives in the given folder (tests, installed copies).
    clsWigganScore(std::string_view folder, ScoreFailureReporter& reporter);

    bool AddWigganRec(std::string_view FirstName, std::string_view LastName, ScoreValue Score);
    bool OpenDatabase();
    bool AddNewRec(std::string_view FirstName, std::string_view LastName, ScoreValue Score);
    std::int16_t RecCount();
    ScoreValue RetMinScore();
    ScoreRec GetRec(std::int32_t index);

    const std::string& FilePath() const { return filePath_; }

private:
    bool CreateDatabase();
    std::int32_t RecPosition(std::int16_t index);
    std::int32_t MinRecPosition();

    std::string filePath_;
    ScoreFailureReporter& reporter_;
};

} // namespace wiggan
