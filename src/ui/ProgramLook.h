// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One look for the whole program, whatever the desktop: the built-in fonts, the classic
// "Windows" style and a fixed light palette.
#pragma once

#include <QPalette>

namespace wiggan {

// Every role of every colour group set, so that a desktop theme fills in none.
QPalette programPalette();

// Once, after the QApplication exists and before the first window is made.
void applyProgramLook();

} // namespace wiggan
