// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The about dialog: the credits picture and one OK button.
#pragma once

#include "dialogs/FixedDialog.h"

#include <QPixmap>

namespace wiggan {

class frmAbout : public FixedDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap credits_;
};

} // namespace wiggan
