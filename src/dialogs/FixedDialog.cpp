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

// The classic style draws a default button's dark frame a pixel short on the right and at the
// bottom (64 x 24 around 65 x 25); drawn again here, it covers the whole button.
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
    // QDialog would reject; the game's dialogs press OK or, having no cancel button, stay open.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        if (escape_ == EscapeKey::PressesOk && cmdOk != nullptr)
            cmdOk->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FixedDialog::closeEvent(QCloseEvent* event) {
    // Openbox keeps a close button and Alt+F4 whatever the window asks for; a dialog without a
    // close box ends by OK only, so a high-score name being entered is never lost.
    if (closeBox_ == CloseBox::None && event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace wiggan
