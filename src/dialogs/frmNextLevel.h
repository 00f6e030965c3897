// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The level-completed dialog: holds the game until the player presses OK.
#pragma once

#include "dialogs/FixedDialog.h"

namespace wiggan {

class frmNextLevel : public FixedDialog {
    Q_OBJECT

public:
    explicit frmNextLevel(QWidget* parent);
};

} // namespace wiggan
