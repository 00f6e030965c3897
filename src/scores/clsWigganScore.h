// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The score store: every operation opens "Wiggan.dat", works and closes it again.
#pragma once

#include "scores/scoreFile.h"
#include "values/values.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace wiggan {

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
    // Open, work, close; a failure is shown and the operation's failure value returned.
    template <class Result, class Work> Result framed(Result failure, Work&& work);
    void seed();
    bool CreateDatabase();
    std::int32_t RecPosition(std::int16_t index);
    std::int32_t MinRecPosition();

    std::string filePath_;
    ScoreFailureReporter& reporter_;
    // While a missing file is seeded, every frame works on this unnamed file instead, and any
    // failure keeps it from being published.
    ScoreFile* seeding_ = nullptr;
    bool seedingFailed_ = false;
};

} // namespace wiggan
