// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level-completed dialog: holds the game until the player presses OK.
#pragma once

#include <QDialog>

class QPushButton;

class frmNextLevel : public QDialog {
    Q_OBJECT

public:
    explicit frmNextLevel(QWidget* parent);

    QPushButton* cmdOk;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void cmdOk_Click();
};
