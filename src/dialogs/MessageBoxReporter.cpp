// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/MessageBoxReporter.h"

#include "dialogs/DialogSupport.h"

#include <QMessageBox>

namespace wiggan {

// The parent sits in a QPointer, which turns null if that widget is destroyed; a later box then
// simply opens without a parent.
MessageBoxReporter::MessageBoxReporter(QWidget* parent) : parent_(parent) {}

void MessageBoxReporter::reportFailure(const std::string& description) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("wiggan"),
                    QString::fromStdString(description), QMessageBox::Ok, parent_.data());
    // A description containing angle brackets is shown literally instead of being taken for rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.setModal(true);
    dialogs::makeRoomForTitle(box);
    box.exec();
}

} // namespace wiggan
