// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmNextLevel.h"

#include "dialogs/dialogSupport.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace {

QLabel* colouredLabel(QWidget* parent, const QString& text, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(wiggan::dialogs::sansSerifFont(12, true));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

} // namespace

frmNextLevel::frmNextLevel(QWidget* parent) : QDialog(parent) {
    wiggan::dialogs::setFixedDialogFrame(*this, 238, 133, wiggan::dialogs::CloseButton::Present);
    setWindowTitle(QStringLiteral("Congratulation!"));

    auto* title =
        colouredLabel(this, QStringLiteral("Level Completed Succesfuly!"), QColor(0, 0, 255));
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    title->setGeometry(4, 8, 231, 20);
    // Sized to its text; the tabled size is only the starting point.
    title->adjustSize();
    title->move(4, 8);

    auto* prompt = colouredLabel(
        this, QStringLiteral("Press OK when you ready to play next level."), QColor(255, 0, 0));
    prompt->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    prompt->setWordWrap(true);
    prompt->setGeometry(8, 36, 225, 41);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, 84, 237, 5);

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(79, 96, 81, 33);
    cmdOk->setFont(wiggan::dialogs::sansSerifFont(13.5, false));
    // Not the default button: Enter reaches it only because it holds the focus.
    cmdOk->setDefault(false);
    cmdOk->setFocus();

    connect(cmdOk, &QPushButton::clicked, this, &frmNextLevel::cmdOk_Click);
}

void frmNextLevel::cmdOk_Click() {
    accept();
}

void frmNextLevel::showEvent(QShowEvent* event) {
    wiggan::dialogs::centreOnScreen(*this);
    QDialog::showEvent(event);
}

void frmNextLevel::keyPressEvent(QKeyEvent* event) {
    // There is no cancel button, so Escape must not close the dialog.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
