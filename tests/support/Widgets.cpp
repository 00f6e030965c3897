// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Widgets.h"

#include "ScoreFiles.h"

#include "dialogs/frmAbout.h"
#include "dialogs/frmAddWigganScore.h"
#include "dialogs/frmNextLevel.h"
#include "dialogs/frmOption.h"
#include "dialogs/frmWigganScore.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <type_traits>

namespace wiggan::test {

namespace {

// Builds and reads score files for the widget tests, and drives windows and modal dialogs without
// a user. Score bytes come from the hand-written helpers in ScoreFiles.h and are only converted to
// Qt's type here. A modal window blocks its caller in a nested event loop, so the answering
// helpers work from zero-interval timers that must be running before the window opens. Waiting is
// bounded by a number of looks instead of a time, and a window that never becomes ready ends in a
// result the test can check.
QByteArray toQByteArray(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Bounds event loop passes, not time: showActive() counts its own, ModalAnswer and execAndDrive()
// count timer ticks.
constexpr int MaxLooks = 10'000;

// Set on a modal window once a responder has answered it, so that it is answered only once.
constexpr const char* Answered = "answered";

} // namespace

QByteArray recordBytes(const std::string& firstName, const std::string& lastName,
                       ScoreValue score) {
    return toQByteArray(slotBytes(firstName, lastName, score.raw));
}

// The header counts the entries without the sentinel. Two entries give a count of 2 and 10 + 2 *
// 48 + 48 = 154 bytes.
QByteArray scoreFileBytes(const std::vector<Entry>& entries) {
    QByteArray bytes =
        toQByteArray(headerBytesOf("Scores", static_cast<std::int32_t>(entries.size())));
    for (const Entry& entry : entries)
        bytes.append(recordBytes(entry.firstName, entry.lastName, entry.score));
    bytes.append(recordBytes("Max", "Value", ScoreValue::fromWhole(10'000'000)));
    return bytes;
}

QString scoreFilePath(const QString& folder) {
    return QDir(folder).filePath("Wiggan.dat");
}

// The ASSERT macros return from the function they stand in, so a failure ends this helper and is
// recorded, but the calling test goes on.
void writeFile(const QString& folder, const QByteArray& bytes) {
    QFile file(scoreFilePath(folder));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& folder) {
    QFile file(scoreFilePath(folder));
    // A file that cannot be opened reads the same as an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    for (int i = 0; i < MaxLooks && QApplication::activeWindow() != &window; ++i)
        QCoreApplication::processEvents();
    return QApplication::activeWindow() == &window;
}

void pressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        target = window != nullptr ? window : QApplication::activeWindow();
    // Reached with null only when there is no focus widget, no given window and no active window.
    ASSERT_NE(target, nullptr) << "no window is active to take the key";
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

bool centredOnScreen(const QWidget& window) {
    const QPoint centre = window.screen()->availableGeometry().center();
    // Allows for rounding of odd sizes: one pixel off in both directions sums to 2 and passes,
    // three pixels off in one direction fails.
    return (window.frameGeometry().center() - centre).manhattanLength() <= 2;
}

QWidget* focusIn(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    // When the keyboard focus is elsewhere, the window's own remembered focus widget is used.
    return focus != nullptr && focus->window() == &window ? focus : window.focusWidget();
}

// The timer cannot fire before an event loop runs, so handlers registered right after construction
// are in place for the first look.
ModalResponder::ModalResponder(QWidget* except) : except_(except) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &ModalResponder::look);
    timer_.start();
}

void ModalResponder::look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == except_ || !modal->isVisible() ||
        modal->property(Answered).toBool()) {
        // Only looks that find nothing to answer are counted. When they run out the timer stops
        // and `seen` stays empty, so ModalAnswer::answered() remains false.
        if (onlyOne_ && --looksLeft_ <= 0)
            timer_.stop();
        return;
    }
    // Done before the handler is called, because a handler may run an event loop of its own, in
    // which the timer would otherwise answer the same window again.
    if (onlyOne_)
        timer_.stop();
    else
        modal->setProperty(Answered, true);
    // Handlers are registered under the bare class name, without its namespace.
    const QString name = QString::fromLatin1(modal->metaObject()->className()).section("::", -1);
    // Noted ahead of the handler, so answered() is already true while the handler runs.
    seen << name;
    const auto handler = handlers_.find(name);
    if (handler != handlers_.end())
        handler->second(modal);
    else if (otherwise_)
        otherwise_(modal);
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

// No class name is registered, so the catch-all takes the next modal window of whatever class.
ModalAnswer::ModalAnswer(Handler answer, QWidget* except) : ModalResponder(except) {
    otherwise(std::move(answer));
    answerOnlyOne(MaxLooks);
}

// `seen` is held by reference and must outlive the returned object, which in turn must be kept
// until the box has been shown: destroying it ends the timer.
std::unique_ptr<ModalAnswer> answerMessageBox(SeenMessageBox& seen, QWidget* except) {
    return std::make_unique<ModalAnswer>(
        [&seen](QWidget* modal) {
            seen.shown = true;
            seen.modal = modal->isModal();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // Read before the click on OK, which closes the box.
                seen.text = box->text();
                seen.title = box->windowTitle();
                seen.icon = box->icon();
                seen.buttons = box->standardButtons();
                seen.format = box->textFormat();
                seen.width = box->width();
                box->button(QMessageBox::Ok)->click();
            } else {
                modal->close();
            }
        },
        except);
}

int widthForTitle(const QString& title) {
    QFont face(QApplication::font().family());
    face.setPixelSize(16);
    face.setBold(true);
    // Five parts of 24 pixels: icon, three buttons and the gaps. A title 200 pixels wide gives
    // 320.
    return QFontMetrics(face).horizontalAdvance(title) + 5 * 24;
}

// exec() returns only when the dialog is closed, so the polling is set up first and may use this
// function's locals by reference.
ModalRun execAndDrive(QDialog& dialog, const std::function<void()>& drive) {
    ModalRun run;
    int looks = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const bool ready =
            QApplication::activeModalWidget() == &dialog && QApplication::activeWindow() == &dialog;
        // After MaxLooks looks the dialog is given up: `drive` is skipped and the code below
        // closes the dialog, so exec() still returns.
        if (!ready && ++looks < MaxLooks)
            return;
        // Stopped first, so that event loops run by `drive` cannot start it a second time.
        poll.stop();
        if (ready)
            drive();
        if (dialog.isVisible()) {
            run.leftOpen = true;
            // exec() returns this -1, which differs from both Rejected (0) and Accepted (1).
            dialog.done(-1);
        }
    });
    poll.start();
    run.result = dialog.exec();
    return run;
}

// Lies in DialogKind's namespace, where GoogleTest finds it by argument-dependent lookup.
void PrintTo(const DialogKind& kind, std::ostream* out) {
    *out << kind.name;
}

namespace {

// The score dialogs work on the folder's score file; the others need only their parent.
template <typename Dialog>
std::unique_ptr<FixedDialog> makeDialog(QWidget* parent, const std::string& scoreFolder,
                                        ScoreFailureReporter& reporter) {
    // Decided at compile time; the branch not taken is not instantiated, so a dialog needs only
    // one of the two constructors.
    if constexpr (std::is_constructible_v<Dialog, QWidget*, std::string, ScoreFailureReporter&>)
        return std::make_unique<Dialog>(parent, scoreFolder, reporter);
    else
        return std::make_unique<Dialog>(parent);
}

} // namespace

std::vector<DialogKind> everyDialog() {
    return {
        {"frmOption", "Wiggan", {246, 102}, false, makeDialog<frmOption>},
        {"frmWigganScore", "Top Scores", {251, 188}, false, makeDialog<frmWigganScore>},
        {"frmAddWigganScore", "Enter your name", {183, 88}, false, makeDialog<frmAddWigganScore>},
        {"frmAbout", "Wiggan", {243, 371}, true, makeDialog<frmAbout>},
        {"frmNextLevel", "Congratulation!", {238, 133}, true, makeDialog<frmNextLevel>},
    };
}

// GoogleTest wants unique names of letters, digits and underscores, which the class names are.
std::string dialogKindName(const ::testing::TestParamInfo<DialogKind>& info) {
    return info.param.name;
}

int runOnOffscreenScreens(int argc, char** argv, const char* screensJson) {
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(screensJson) < 0)
        return 1;
    // Closing flushes the file, which must be complete before QApplication loads the platform
    // plugin that reads it.
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    // Made after the environment variable, which is read during construction, and before
    // GoogleTest, so that Qt takes its own arguments out first.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace wiggan::test
