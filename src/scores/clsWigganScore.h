// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The score store: every operation opens "Wiggan.dat", works and closes it again.
#pragma once

#include "scores/ScoreFile.h"
#include "values/Values.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace wiggan {

// How the store reports a failure; the program shows a message box, tests record the text.
class ScoreFailureReporter {
public:
    virtual ~ScoreFailureReporter() = default;
    virtual void reportFailure(const std::string& description) = 0;
};

std::string programFolder();

// The score file's folder: beside the program when the player may write the file (or make it)
// there and the program is not under /usr; else `$XDG_DATA_HOME/wiggan` or
// `~/.local/share/wiggan`, made with mode 0700 when missing. `dataHome`, `home`: null when unset.
std::string chooseScoreFolderFor(const std::string& programFolder, const char* dataHome,
                                 const char* home, FileCalls& calls = systemFileCalls());
// The same for the running program and its environment.
std::string chooseScoreFolder();

// The lowest slot, and its bytes as the search read them.
struct LowestSlot;

class clsWigganScore {
public:
    // The file lives beside the running program.
    explicit clsWigganScore(ScoreFailureReporter& reporter);
    // A real folder (no symbolic link), the player's own unless it is the program's; a test
    // brings its own calls.
    clsWigganScore(std::string_view folder, ScoreFailureReporter& reporter,
                   FileCalls& calls = systemFileCalls());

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
    // A failure is shown only after the work has released its handles and lock.
    template <class Result, class Work> Result guarded(Result failure, Work&& work);
    // Open, work, close, as guarded.
    template <class Result, class Work> Result framed(Result failure, Work&& work);
    // The failure of an unusable folder, as its open would fail.
    void checkFolder() const;
    void openFile(ScoreFile& file) const;
    // Seeds the file when it is missing or empty, so that the operation finds it whole.
    void seedWhenMissing();
    void seed();
    std::int32_t RecPosition(std::int16_t index);
    // Throws its failures to the caller, which holds the lock.
    LowestSlot MinRecPosition();

    std::string filePath_;
    ScoreFailureReporter& reporter_;
    FileCalls& calls_;
    // Why the folder is not to be used, 0 when it is.
    int folderError_ = 0;
    // Seeding is tried once per store, so a folder that takes no file shows its messages once.
    bool seedingFailed_ = false;
};

} // namespace wiggan
