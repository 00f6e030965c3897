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

// The frame's buttons and what the player may do: move, and close where there is a close box;
// never resize, maximise or minimise. Call it before the window is mapped.
void announceTitleButtons(QWidget& window, TitleButtons buttons);

// From the resource's "@2x" twin on a screen of a higher pixel ratio, so it is drawn sharp there.
QPixmap artwork(const QString& resourcePath, QSize size, qreal devicePixelRatio);

// The application's sans-serif family at the given size in pixels and weight; the classic
// dialog sizes are 16 pixels (12 points) and 18 pixels (13.5 points) at 96 dpi.
QFont sansSerifFont(int pixelSize, bool bold);

// The title bar width that shows `title` in full: a bold 16-pixel face (no smaller than the
// managers' own), the window's icon and up to three buttons.
int titleBarWidth(const QString& title);

// At least titleBarWidth(): Qt measures the title in the box's small font and without the
// buttons, so the window manager cut short the titles of short notices.
void makeRoomForTitle(QMessageBox& box);

} // namespace wiggan::dialogs
