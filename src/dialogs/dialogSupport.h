// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Placement, frame, picture and font helpers shared by the windows.
#pragma once

#include <QFont>
#include <QPixmap>

class QWidget;

namespace wiggan::dialogs {

// Puts the window, frame included, in the middle of the screen's free area.
void centreOnScreen(QWidget& window);

// What a window's title bar offers besides its caption.
enum class TitleButtons { None, Close, IconAndClose };

// Tells an X11 window manager which buttons the frame is to show and what the player may do
// with the window: move it, and close it where it has a close box; never resize, maximise or
// minimise. Call it before the window is mapped; elsewhere than on X11 it does nothing.
void announceTitleButtons(QWidget& window, TitleButtons buttons);

// A picture of the given size from the resource, taken from its "@2x" twin on a screen of a
// higher pixel ratio, so that it is drawn at device resolution there.
QPixmap artwork(const QString& resourcePath, QSize size, qreal devicePixelRatio);

// The application's sans-serif family at the given size in pixels and weight; the classic
// dialog sizes are 16 pixels (12 points) and 18 pixels (13.5 points) at 96 dpi.
QFont sansSerifFont(int pixelSize, bool bold);

} // namespace wiggan::dialogs
