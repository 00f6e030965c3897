// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options dialog: game mode, mice per level or speed, chosen before each game or restart.
#pragma once

#include "dialogs/FixedDialog.h"
#include "engine/Types.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace wiggan {

class frmOption : public FixedDialog {
    Q_OBJECT

public:
    explicit frmOption(QWidget* parent);

    // Read by the main window after exec() returns, before it destroys the dialog.
    Options options() const;

    QRadioButton* optLevel;
    QRadioButton* optNoLevel;
    QComboBox* cboMouseNumber;
    QComboBox* cboSpeed;

    QLabel* lblMouseEaten;
    QLabel* lblWigganSpeed;

private slots:
    void optLevel_Click();
    void optNoLevel_Click();

private:
    void FillChoices();
};

} // namespace wiggan
