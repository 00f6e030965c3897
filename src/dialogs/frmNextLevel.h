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
