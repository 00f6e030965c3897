// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/FixedDialog.h"

#include "dialogs/DialogSupport.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <qdrawutil.h>

namespace wiggan {

namespace {

// The button has its exact place and size, but the classic style draws the dark frame of a
// default button a pixel short on the right and at the bottom (64 x 24 around a button of
// 65 x 25). The button draws that frame again over its whole size, so the outline is exactly
// the size the dialog gives it.
class OkButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPushButton::paintEvent(event);
        QStyleOptionButton option;
        initStyleOption(&option);
        if (!option.features.testFlag(QStyleOptionButton::DefaultButton))
            return;
        QPainter painter(this);
        qDrawPlainRect(&painter, rect(), palette().color(QPalette::Shadow), 1);
    }
};

} // namespace

FixedDialog::FixedDialog(QWidget* parent, const QString& title, QSize clientSize, CloseBox closeBox,
                         EscapeKey escape)
    : QDialog(parent), closeBox_(closeBox), escape_(escape) {
    // A fixed border without minimise or maximise; without a close box the system menu goes too.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox == CloseBox::Present)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setFixedSize(clientSize);
    setSizeGripEnabled(false);
    setWindowTitle(title);
}

QPushButton* FixedDialog::addOkButton(QRect geometry) {
    cmdOk = new OkButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(geometry);
    connect(cmdOk, &QPushButton::clicked, this, &FixedDialog::cmdOk_Click);
    return cmdOk;
}

void FixedDialog::cmdOk_Click() {
    accept();
}

void FixedDialog::showEvent(QShowEvent* event) {
    dialogs::announceTitleButtons(*this, closeBox_ == CloseBox::Present
                                             ? dialogs::TitleButtons::Close
                                             : dialogs::TitleButtons::None);
    dialogs::centreOnScreen(*this);
    QDialog::showEvent(event);
}

void FixedDialog::keyPressEvent(QKeyEvent* event) {
    // QDialog would reject on Escape; the game's dialogs either press OK or, having no cancel
    // button, stay open.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        if (escape_ == EscapeKey::PressesOk && cmdOk != nullptr)
            cmdOk->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FixedDialog::closeEvent(QCloseEvent* event) {
    // Some window managers (openbox) keep a close button and Alt+F4 whatever the window asks
    // for. A dialog without a close box ends by its OK button only, so that a name being entered
    // for a high score is never thrown away.
    if (closeBox_ == CloseBox::None && event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace wiggan
