// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The name entry: records a new high score under the names the player types.
#pragma once

#include "engine/types.h"
#include "scores/clsWigganScore.h"

#include <QDialog>

#include <memory>
#include <string>

class QLineEdit;
class QPushButton;

class frmAddWigganScore : public QDialog {
    Q_OBJECT

public:
    frmAddWigganScore(QWidget* parent, std::string scoreFolder,
                      wiggan::ScoreFailureReporter& reporter);
    ~frmAddWigganScore() override;

    void done(int result) override;

    // Set by the main window before exec(); back to 0 once the dialog has closed.
    wiggan::ScoreValue UserScore;

    QLineEdit* txtFirstName;
    QLineEdit* txtLastName;
    QPushButton* cmdOk;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void cmdOk_Click();

private:
    void Form_Load();
    void Form_Unload();

    std::string scoreFolder_;
    wiggan::ScoreFailureReporter& reporter_;
    std::unique_ptr<wiggan::clsWigganScore> store_;
};
