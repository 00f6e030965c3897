// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One look for the whole program, whatever the desktop: the built-in fonts, the classic
// "Windows" style and a fixed light palette.
#pragma once

#include <QPalette>

namespace wiggan {

// The classic light dialog palette, every role of every colour group set, so that a desktop
// theme cannot fill in any of them.
QPalette programPalette();

// Registers the built-in fonts and sets the style, palette and default font of the application.
// Called once, after the QApplication exists and before the first window is made.
void applyProgramLook();

} // namespace wiggan
