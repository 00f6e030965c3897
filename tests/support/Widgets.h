// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers for the widget tests; the main window's are in MainWindow.h, so that the dialog tests
// need not link the window.
#pragma once

#include "dialogs/FixedDialog.h"
#include "engine/Types.h"
#include "scores/clsWigganScore.h"
#include "support/RecordingReporter.h"

#include <QByteArray>
#include <QMessageBox>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace wiggan::test {

struct Entry {
    std::string firstName;
    std::string lastName;
    ScoreValue score;
};

// One slot's 48 bytes (see slotBytes).
QByteArray recordBytes(const std::string& firstName, const std::string& lastName, ScoreValue score);
// The header, the entries and the "Max" "Value" 10,000,000 sentinel behind them.
QByteArray scoreFileBytes(const std::vector<Entry>& entries);

QString scoreFilePath(const QString& folder);
void writeFile(const QString& folder, const QByteArray& bytes);
QByteArray readFile(const QString& folder);

// Shows the window and runs the event loop, without waiting on the clock, until it is active.
bool showActive(QWidget& window);
// Delivers a key press and release to the widget that has the keyboard focus; without one, to
// `window`, or else to the active window.
void pressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
inline void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    pressKey(nullptr, key, modifiers);
}
// Whether the window's middle, frame included, lies on the middle of its screen's free area.
bool centredOnScreen(const QWidget& window);
// The widget that holds the focus inside the given window.
QWidget* focusIn(QWidget& window);

// A test program's main on Qt's offscreen platform with the screens of `screensJson` (its
// configuration file format): runs every test and returns the verdict.
int runOnOffscreenScreens(int argc, char** argv, const char* screensJson);

// While it lives, a zero-interval timer answers each modal window other than `except` once, from
// inside its own event loop, by the handler of its class name (else the catch-all), noting the
// class in `seen`. One without a handler is rejected or closed, so a test never hangs on it.
class ModalResponder : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QWidget*)>;
    explicit ModalResponder(QWidget* except = nullptr);

    void on(const QString& className, Handler handler) {
        handlers_[className] = std::move(handler);
    }
    void otherwise(Handler handler) { otherwise_ = std::move(handler); }

    QStringList seen;

protected:
    // Answers only the first modal window, and gives up when none comes within `looks` looks.
    void answerOnlyOne(int looks) {
        onlyOne_ = true;
        looksLeft_ = looks;
    }

private:
    void look();

    QTimer timer_;
    QWidget* except_;
    std::map<QString, Handler> handlers_;
    Handler otherwise_;
    bool onlyOne_ = false;
    int looksLeft_ = 0;
};

// Calls `answer` with the next modal window other than `except` once it is up.
class ModalAnswer : public ModalResponder {
public:
    explicit ModalAnswer(Handler answer, QWidget* except = nullptr);

    bool answered() const { return !seen.isEmpty(); }
};

// What a message box answered by answerMessageBox showed.
struct SeenMessageBox {
    bool shown = false;
    bool modal = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
    int width = 0;
};

// The narrowest window whose whole title the tests' window managers show: a bold 16-pixel title
// (theirs are smaller), the icon and three buttons of 24 pixels each, and 24 pixels of gaps.
int widthForTitle(const QString& title);

// Answers the next modal window other than `except`: a message box is read into `seen` and
// answered with OK, any other window is closed.
std::unique_ptr<ModalAnswer> answerMessageBox(SeenMessageBox& seen, QWidget* except = nullptr);

struct ModalRun {
    int result = 0;
    // The dialog was still open after `drive` and had to be closed by the helper.
    bool leftOpen = false;
};

// Runs the dialog with exec(), calls `drive` once the dialog is the active modal window, and
// closes it if `drive` did not.
ModalRun execAndDrive(QDialog& dialog, const std::function<void()>& drive);

// One of the game's dialogs: its class name, caption, client size, whether it has a close box,
// and how to make it over a parent on a score folder.
struct DialogKind {
    const char* name;
    const char* title;
    QSize size;
    bool closeBox;
    std::function<std::unique_ptr<FixedDialog>(QWidget* parent, const std::string& scoreFolder,
                                               ScoreFailureReporter& reporter)>
        make;
};
void PrintTo(const DialogKind& kind, std::ostream* out);
// The five dialogs, for the tests that hold for each of them.
std::vector<DialogKind> everyDialog();
// Names a test case on a DialogKind by its class name.
std::string dialogKindName(const ::testing::TestParamInfo<DialogKind>& info);

} // namespace wiggan::test
