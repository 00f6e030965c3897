// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers for the main-window tests: a responder that answers modal dialogs from inside their
// own event loops, a recording failure reporter, and a fixed clock.
#pragma once

#include "engine/random.h"
#include "scores/clsWigganScore.h"
#include "ui/frmMain.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace uitest {

class RecordingReporter final : public wiggan::ScoreFailureReporter {
public:
    void ReportFailure(const std::string& description) override { messages.push_back(description); }
    std::vector<std::string> messages;
};

class FixedClock final : public wiggan::Clock {
public:
    double SecondsSinceMidnight() const override { return 36'000.5; }
};

// While it lives, every modal window that comes up is handed to the handler registered for its
// class (by metaObject()->className()) and its class name is recorded. A modal window without
// a handler is recorded and closed, so a test never hangs on it.
class ModalResponder : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(QWidget*)>;
    ModalResponder();

    void on(const QString& className, Handler handler) {
        handlers_[className] = std::move(handler);
    }
    QStringList seen;

private:
    void look();
    QTimer timer_;
    std::map<QString, Handler> handlers_;
};

// A main window on the score folder with the test's generator, clock and reporter, shown and
// exposed; null when it could not be shown.
std::unique_ptr<wiggan::frmMain> showMainWindow(const QString& scoreFolder,
                                                wiggan::RandomSource& random,
                                                const wiggan::Clock& clock,
                                                wiggan::ScoreFailureReporter& reporter);

// Presses a key on the widget that has the focus, as a keyboard would.
void pressKey(QWidget* window, int key);

} // namespace uitest
