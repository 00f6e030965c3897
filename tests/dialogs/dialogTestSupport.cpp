// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace dialogtest {

namespace {

// Each name takes exactly 20 bytes: longer ones are cut, shorter ones padded with spaces, so "Max"
// becomes 3 letters and 17 spaces.
void appendName(QByteArray& bytes, const std::string& name) {
    QByteArray field = QByteArray::fromStdString(name).left(20);
    field.append(QByteArray(20 - field.size(), ' '));
    bytes.append(field);
}

// Goes through the unsigned type so that negative values shift as plain bits, and gives the same
// bytes on any host; a 32-bit 258 becomes 02 01 00 00.
template <typename Int> void appendLittleEndian(QByteArray& bytes, Int value) {
    auto bits = static_cast<std::make_unsigned_t<Int>>(value);
    for (std::size_t i = 0; i < sizeof(Int); ++i) {
        bytes.append(static_cast<char>(bits & 0xFF));
        bits >>= 8;
    }
}

constexpr int kMaxLooks = 10'000;

} // namespace

QByteArray recordBytes(const std::string& firstName, const std::string& lastName,
                       wiggan::ScoreValue score) {
    QByteArray bytes;
    appendName(bytes, firstName);
    appendName(bytes, lastName);
    appendLittleEndian(bytes, score.raw);
    return bytes;
}

// The count covers only the given entries, not the closing "Max" "Value" record, so an empty list
// gives a count of 0 followed by one record.
QByteArray scoreFileBytes(const std::vector<Entry>& entries) {
    QByteArray bytes("Scores");
    appendLittleEndian(bytes, static_cast<std::int32_t>(entries.size()));
    for (const Entry& entry : entries)
        bytes.append(recordBytes(entry.firstName, entry.lastName, entry.score));
    bytes.append(recordBytes("Max", "Value", wiggan::ScoreValue::fromWhole(10'000'000)));
    return bytes;
}

QString scoreFilePath(const QString& folder) {
    return QDir(folder).filePath("Wiggan.dat");
}

// A failed assertion here only leaves this function; the calling test runs on, marked as failed.
void writeFile(const QString& folder, const QByteArray& bytes) {
    QFile file(scoreFilePath(folder));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that can't be opened and an empty file both give an empty array.
QByteArray readFile(const QString& folder) {
    QFile file(scoreFilePath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    for (int i = 0; i < kMaxLooks && QApplication::activeWindow() != &window; ++i)
        QCoreApplication::processEvents();
    return QApplication::activeWindow() == &window;
}

void pressKey(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
        target = QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window is active to take the key";
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Allows for rounding in the centre points: 1 pixel off both ways passes, 2 by 1 does not.
bool centredOnScreen(const QWidget& window) {
    const QPoint centre = window.screen()->availableGeometry().center();
    return (window.frameGeometry().center() - centre).manhattanLength() <= 2;
}

QWidget* focusIn(QWidget& window) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus->window() == &window ? focus : window.focusWidget();
}

// Create it before the call that blocks: the zero-interval timer then fires inside the modal event
// loop. A dialog that is already open can be passed as except so that it isn't taken for the
// awaited one.
ModalAnswer::ModalAnswer(std::function<void(QWidget*)> answer, QWidget* except)
    : answer_(std::move(answer)), except_(except) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != except_ && modal->isVisible()) {
            // Stopped first, since the answer may run an event loop of its own and would otherwise
            // be called again.
            timer_.stop();
            answered_ = true;
            answer_(modal);
        } else if (++looks_ >= kMaxLooks) {
            timer_.stop();
        }
    });
    timer_.start();
}

ModalAnswer::~ModalAnswer() {
    timer_.stop();
}

ModalRun execAndDrive(QDialog& dialog, const std::function<void()>& drive) {
    ModalRun run;
    int looks = 0;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const bool ready =
            QApplication::activeModalWidget() == &dialog && QApplication::activeWindow() == &dialog;
        if (!ready && ++looks < kMaxLooks)
            return;
        poll.stop();
        if (ready)
            drive();
        // Reached after the drive, or without it once the looks run out. Closing a dialog that is
        // still visible lets exec() return, with result -1, instead of hanging the test.
        if (dialog.isVisible()) {
            run.leftOpen = true;
            dialog.done(-1);
        }
    });
    poll.start();
    run.result = dialog.exec();
    return run;
}

} // namespace dialogtest
