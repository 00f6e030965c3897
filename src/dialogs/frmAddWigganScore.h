// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The name entry: records a new high score under the names the player types.
#pragma once

#include "dialogs/FixedDialog.h"
#include "engine/types.h"
#include "scores/clsWigganScore.h"

#include <memory>
#include <string>

class QLineEdit;

namespace wiggan {

class frmAddWigganScore : public FixedDialog {
    Q_OBJECT

public:
    frmAddWigganScore(QWidget* parent, std::string scoreFolder, ScoreFailureReporter& reporter);
    ~frmAddWigganScore() override;

    void done(int result) override;

    // Set by the main window before exec(); back to 0 once the dialog has closed.
    ScoreValue UserScore;

    QLineEdit* txtFirstName;
    QLineEdit* txtLastName;

protected:
    void showEvent(QShowEvent* event) override;

protected slots:
    // Tidies the names, checks the score against the file once more and records it.
    void cmdOk_Click() override;

private:
    void Form_Load();
    void Form_Unload();

    std::string scoreFolder_;
    ScoreFailureReporter& reporter_;
    std::unique_ptr<clsWigganScore> store_;
};

} // namespace wiggan
