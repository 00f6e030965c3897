// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Placement, frame, picture and font helpers shared by the windows.
#pragma once

#include "platform/Platform.h"

#include <QFont>
#include <QPixmap>

class QMessageBox;
class QWidget;

namespace wiggan::dialogs {

// Puts the window, frame included, in the middle of the free area of its screen: for a dialog
// the screen that holds the middle of its owner window, for the main window the primary one.
void centreOnScreen(QWidget& window);

using wiggan::TitleButtons;

// Tells the window manager which buttons the frame is to show and what the player may do with
// the window: move it, and close it where it has a close box; never resize, maximise or
// minimise. Call it before the window is mapped.
void announceTitleButtons(QWidget& window, TitleButtons buttons);

// A picture of the given size from the resource, taken from its "@2x" twin on a screen of a
// higher pixel ratio, so that it is drawn at device resolution there.
QPixmap artwork(const QString& resourcePath, QSize size, qreal devicePixelRatio);

// The application's sans-serif family at the given size in pixels and weight; the classic
// dialog sizes are 16 pixels (12 points) and 18 pixels (13.5 points) at 96 dpi.
QFont sansSerifFont(int pixelSize, bool bold);

// The width a window manager's title bar takes to show `title` in full: the title in a bold
// 16-pixel face, as large as the managers' own title faces or larger, beside the window's icon
// and up to three buttons.
int titleBarWidth(const QString& title);

// Widens the message box to at least titleBarWidth() of its title. Qt's own allowance measures
// the title in the box's small dialog font and leaves out the title bar's buttons, so a short
// notice got a box whose title the window manager cut short.
void makeRoomForTitle(QMessageBox& box);

} // namespace wiggan::dialogs
