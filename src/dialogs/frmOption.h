// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options dialog: game mode, mice per level or speed, chosen before each game or restart.
#pragma once

#include "engine/types.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmOption : public QDialog {
    Q_OBJECT

public:
    explicit frmOption(QWidget* parent);

    // The choices as they stand: the mode, the mice per level and the speed position. The main
    // window reads them after exec() returns, before it destroys the dialog.
    wiggan::Options options() const;

    QRadioButton* optLevel;
    QRadioButton* optNoLevel;
    QComboBox* cboMouseNumber;
    QComboBox* cboSpeed;
    QPushButton* cmdOk;

    QLabel* lblMouseEaten;
    QLabel* lblWigganSpeed;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void optLevel_Click();
    void optNoLevel_Click();
    void cmdOk_Click();

private:
    void FillChoices();
};
