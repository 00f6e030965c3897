// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program settles with the platform before Qt starts.
#pragma once

namespace wiggan {

// On a Wayland compositor that draws the window frames itself, Qt is told not to look for
// decorations of its own: looking loads the OpenGL client-buffer libraries, about 50 MB of
// mappings that a program drawing with QPainter alone never uses. Where the compositor draws no
// frames Qt draws them as before; a player's own QT_WAYLAND_DISABLE_WINDOWDECORATION stands.
// Call before the application object is made.
void preparePlatform();

} // namespace wiggan
