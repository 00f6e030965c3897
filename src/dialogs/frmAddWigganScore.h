// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The name entry: records a new high score under the names the player types.
#pragma once

#include "dialogs/ScoreFileDialog.h"
#include "engine/Types.h"

#include <string>

class QLineEdit;

namespace wiggan {

class frmAddWigganScore : public ScoreFileDialog {
    Q_OBJECT

public:
    frmAddWigganScore(QWidget* parent, std::string scoreFolder, ScoreFailureReporter& reporter);
    ~frmAddWigganScore() override;

    // Set by the main window before exec(); back to 0 once the dialog has closed.
    ScoreValue UserScore;

    QLineEdit* txtFirstName;
    QLineEdit* txtLastName;

protected:
    // Lets the store go and resets the score.
    void Form_Unload() override;

protected slots:
    // Tidies the names, checks the score against the file once more and records it.
    void cmdOk_Click() override;
};

} // namespace wiggan
