// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmAbout.h"

#include "dialogs/dialogSupport.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    wiggan::dialogs::setFixedDialogFrame(*this, 243, 371, wiggan::dialogs::CloseButton::Present);
    setWindowTitle(QStringLiteral("Wiggan"));

    // The picture is larger than the window; drawn unscaled from the top-left corner, only its
    // top-left part shows.
    credits_ = wiggan::dialogs::artwork(QStringLiteral(":/credits/credits.png"), QSize(260, 411),
                                        devicePixelRatioF());

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(63, 332, 109, 33);
    cmdOk->setFont(wiggan::dialogs::sansSerifFont(13.5, true));
    cmdOk->setDefault(true);
    cmdOk->setFocus();

    connect(cmdOk, &QPushButton::clicked, this, &frmAbout::cmdOk_Click);
}

void frmAbout::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0, credits_);
}

void frmAbout::cmdOk_Click() {
    accept();
}

void frmAbout::showEvent(QShowEvent* event) {
    wiggan::dialogs::centreOnScreen(*this);
    QDialog::showEvent(event);
}

void frmAbout::keyPressEvent(QKeyEvent* event) {
    // OK is also the cancel button: Escape presses it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        cmdOk->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
