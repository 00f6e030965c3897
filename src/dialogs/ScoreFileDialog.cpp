// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/ScoreFileDialog.h"

#include <utility>

namespace wiggan {

ScoreFileDialog::ScoreFileDialog(QWidget* parent, const QString& title, QSize clientSize,
                                 CloseBox closeBox, EscapeKey escape, std::string scoreFolder,
                                 ScoreFailureReporter& reporter)
    : FixedDialog(parent, title, clientSize, closeBox, escape),
      scoreFolder_(std::move(scoreFolder)), reporter_(reporter) {}

ScoreFileDialog::~ScoreFileDialog() = default;

void ScoreFileDialog::Form_Load() {
    store_ = std::make_unique<clsWigganScore>(scoreFolder_, reporter_);
    store_->OpenDatabase();
}

void ScoreFileDialog::Form_Unload() {
    store_.reset();
}

void ScoreFileDialog::done(int result) {
    QDialog::done(result);
    Form_Unload();
}

void ScoreFileDialog::showEvent(QShowEvent* event) {
    // Shown again after closing: a fresh store, as a new dialog would have.
    if (!store_)
        Form_Load();
    FixedDialog::showEvent(event);
}

} // namespace wiggan
