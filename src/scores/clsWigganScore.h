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

// Where the score file lives, chosen once when the program starts: beside the program when a
// score file is there already or the folder can be written, unless the program lies under /usr;
// otherwise the player's data folder, `$XDG_DATA_HOME/wiggan` or `~/.local/share/wiggan`,
// created with mode 0700 when missing. `dataHome` and `home` are the two variables' values,
// null when unset.
std::string chooseScoreFolderFor(const std::string& programFolder, const char* dataHome,
                                 const char* home, FileCalls& calls = SystemFileCalls());
// The same for the running program and its environment.
std::string chooseScoreFolder();

class clsWigganScore {
public:
    // The file lives beside the running program.
    explicit clsWigganScore(ScoreFailureReporter& reporter);
    // The file lives in the given folder; its calls are the system's unless a test brings its
    // own.
    clsWigganScore(std::string_view folder, ScoreFailureReporter& reporter,
                   FileCalls& calls = SystemFileCalls());

    bool AddWigganRec(std::string_view FirstName, std::string_view LastName, ScoreValue Score);
    bool OpenDatabase();
    bool AddNewRec(std::string_view FirstName, std::string_view LastName, ScoreValue Score);
    std::int16_t RecCount();
    ScoreValue RetMinScore();
    ScoreRec GetRec(std::int32_t index);
    // Whether a game's score earns a place: strictly above the lowest kept score. A file that
    // cannot be read gives -1 as its lowest, so any game score gets in.
    bool IsHighScore(ScoreValue score);

    const std::string& FilePath() const { return filePath_; }

private:
    // The temporary file that a seeding works on, and whether a step of it failed.
    struct Seeding;
    struct Slot;
    // Open, work, close; a failure is shown and the operation's failure value returned. With a
    // seeding, the frame works on its temporary file, and a failure keeps it from being
    // published.
    template <class Result, class Work>
    Result framed(Seeding* seeding, Result failure, Work&& work);
    // Seeds the file when it is missing or empty, so that the operation finds it whole.
    void seedWhenMissing();
    void seed();
    bool CreateDatabase(Seeding& seeding);
    bool AddWigganRec(std::string_view FirstName, std::string_view LastName, ScoreValue Score,
                      Seeding* seeding);
    bool AddNewRec(std::string_view FirstName, std::string_view LastName, ScoreValue Score,
                   Seeding* seeding);
    std::int32_t RecPosition(std::int16_t index);
    Slot MinRecPosition(Seeding* seeding);

    std::string filePath_;
    ScoreFailureReporter& reporter_;
    FileCalls& calls_;
    // A seeding that failed is not tried again by this store, so that a folder that takes no
    // file shows its messages once.
    bool seedingFailed_ = false;
};

} // namespace wiggan
