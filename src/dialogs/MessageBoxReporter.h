// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shows the score store's failures to the player, one modal error box each.
#pragma once

#include "scores/clsWigganScore.h"

#include <QPointer>
#include <QWidget>

#include <string>

namespace wiggan {

class MessageBoxReporter : public ScoreFailureReporter {
public:
    explicit MessageBoxReporter(QWidget* parent = nullptr);

    // Returns once the player has pressed OK.
    void reportFailure(const std::string& description) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace wiggan
