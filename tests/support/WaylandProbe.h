// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program's Wayland requests gave the compositor: a program linked with this sees every
// request it sends and keeps a view of each buffer's shared memory.
#pragma once

#include <QImage>
#include <QPoint>

namespace wiggan::test {

struct SubsurfaceShown {
    // The buffer last committed on the program's sub-surface, at its buffer scale; null while
    // none is attached.
    QImage picture;
    // Where the sub-surface lies on its parent, in logical pixels.
    QPoint position;
    // Every buffer the program made is still held by the compositor: changes may wait for one.
    bool allHeld = false;
};

// The one sub-surface the program made and still has (Qt makes none for these windows); a
// null picture where there is none.
SubsurfaceShown subsurfaceShown();

} // namespace wiggan::test
