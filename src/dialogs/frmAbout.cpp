// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmAbout.h"

#include "dialogs/DialogSupport.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace wiggan {

// OK is also the cancel button: Escape presses it.
frmAbout::frmAbout(QWidget* parent)
    : FixedDialog(parent, QStringLiteral("Wiggan"), QSize(243, 371), CloseBox::Present,
                  EscapeKey::PressesOk) {
    // Larger than the window and drawn unscaled, so only its top-left part shows.
    credits_ = dialogs::artwork(QStringLiteral(":/credits/credits.png"), QSize(260, 411),
                                devicePixelRatioF());

    addOkButton(QRect(63, 332, 109, 33));
    cmdOk->setFont(dialogs::sansSerifFont(18, true));
    cmdOk->setDefault(true);
    cmdOk->setFocus();
}

void frmAbout::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(0, 0, credits_);
}

} // namespace wiggan
