// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmNextLevel.h"

#include "dialogs/DialogSupport.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace wiggan {

namespace {

QLabel* colouredLabel(QWidget* parent, const QString& text, const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(dialogs::sansSerifFont(16, true));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

} // namespace

// There is no cancel button, so Escape must not close the dialog.
frmNextLevel::frmNextLevel(QWidget* parent)
    : FixedDialog(parent, QStringLiteral("Congratulation!"), QSize(238, 133), CloseBox::Present,
                  EscapeKey::Ignored) {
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

    addOkButton(QRect(79, 96, 81, 33));
    cmdOk->setFont(dialogs::sansSerifFont(18, false));
    // Not the default button: Enter reaches it only because it holds the focus.
    cmdOk->setDefault(false);
    cmdOk->setFocus();
}

} // namespace wiggan
