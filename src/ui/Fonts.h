// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's two fonts.
#pragma once

#include <QFont>

namespace wiggan {

// The program's default font for every window: a narrow sans serif of 8 points, the size and
// width that the dialogs' captions are laid out for.
void setProgramFont();
// The small read-out labels: a plain sans serif of 8 points, which fits their 13-pixel height.
QFont smallLabelFont();
// The end-of-game messages: a bold display face at 36 points, "Copperplate Gothic Bold" where
// it is installed.
QFont endMessageFont();

} // namespace wiggan
