// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers for the dialog tests: score files, a recording reporter, key presses and modal windows.
#pragma once

#include "engine/types.h"
#include "scores/clsWigganScore.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace dialogtest {

// Keeps every failure text the store reports instead of showing it.
class RecordingReporter : public wiggan::ScoreFailureReporter {
public:
    void ReportFailure(const std::string& description) override { messages.push_back(description); }
    std::vector<std::string> messages;
};

struct Entry {
    std::string firstName;
    std::string lastName;
    wiggan::ScoreValue score;
};

// 48 bytes of one record: two names filled up with spaces to 20 bytes, then the raw score.
QByteArray recordBytes(const std::string& firstName, const std::string& lastName,
                       wiggan::ScoreValue score);
// A well-formed file: the header, the entries and the "Max" "Value" 10,000,000 sentinel behind
// them.
QByteArray scoreFileBytes(const std::vector<Entry>& entries);

QString scoreFilePath(const QString& folder);
void writeFile(const QString& folder, const QByteArray& bytes);
QByteArray readFile(const QString& folder);

// Shows the window and runs the event loop, without waiting on the clock, until it is active.
bool showActive(QWidget& window);
// Delivers a key press and release to the widget that has the keyboard focus.
void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Whether the window's middle, frame included, lies on the middle of its screen's free area.
bool centredOnScreen(const QWidget& window);
// A visible window in the top-left corner of the screen, so that centring on it and centring on
// the screen differ.

// The widget that holds the focus inside the given window.
QWidget* focusIn(QWidget& window);

// Calls `answer` with the next modal window other than `except` once it is up, from inside its
// own event loop; a zero-interval timer looks for it.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> answer, QWidget* except = nullptr);
    ~ModalAnswer();
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    bool answered() const { return answered_; }

private:
    QTimer timer_;
    std::function<void(QWidget*)> answer_;
    QWidget* except_;
    bool answered_ = false;
    int looks_ = 0;
};

struct ModalRun {
    int result = 0;
    // The dialog was still open after `drive` and had to be closed by the helper.
    bool leftOpen = false;
};

// Runs the dialog with exec(), calls `drive` once the dialog is the active modal window, and
// closes it if `drive` did not.
ModalRun execAndDrive(QDialog& dialog, const std::function<void()>& drive);

} // namespace dialogtest
