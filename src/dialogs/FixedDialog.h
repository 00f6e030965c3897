// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What every dialog of the game shares: a fixed client size and title, a close box or none, an
// OK button that ends it, Escape that presses OK or does nothing, and centring on the screen.
#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

class QPushButton;

namespace wiggan {

enum class CloseBox { None, Present };
enum class EscapeKey { Ignored, PressesOk };

class FixedDialog : public QDialog {
    Q_OBJECT

public:
    FixedDialog(QWidget* parent, const QString& title, QSize clientSize, CloseBox closeBox,
                EscapeKey escape);

    // Made by addOkButton(); every dialog has one.
    QPushButton* cmdOk = nullptr;

protected:
    // Creates cmdOk with the caption "OK" at the given place and wires it to cmdOk_Click().
    QPushButton* addOkButton(QRect geometry);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

protected slots:
    // Closes the dialog; a dialog with work to do on OK does it first.
    virtual void cmdOk_Click();

private:
    CloseBox closeBox_;
    EscapeKey escape_;
};

} // namespace wiggan
