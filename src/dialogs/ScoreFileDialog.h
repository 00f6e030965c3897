// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opens the store on load, afresh when shown again after closing, and lets it go at the end.
#pragma once

#include "dialogs/FixedDialog.h"
#include "scores/clsWigganScore.h"

#include <memory>
#include <string>

namespace wiggan {

class ScoreFileDialog : public FixedDialog {
    Q_OBJECT

public:
    ~ScoreFileDialog() override;

    void done(int result) override;

protected:
    ScoreFileDialog(QWidget* parent, const QString& title, QSize clientSize, CloseBox closeBox,
                    EscapeKey escape, std::string scoreFolder, ScoreFailureReporter& reporter);

    void showEvent(QShowEvent* event) override;

    // Derived dialogs do their own loading after this and call it once their controls exist.
    virtual void Form_Load();
    // Lets the store go; a dialog with more to do on closing does it after this.
    virtual void Form_Unload();

    // Open from load until the dialog ends.
    std::unique_ptr<clsWigganScore> store_;

private:
    std::string scoreFolder_;
    ScoreFailureReporter& reporter_;
};

} // namespace wiggan
