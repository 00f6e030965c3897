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

// Centres the window, frame included, on the free area of its owner's screen, else the primary.
void centreOnScreen(QWidget& window);

using wiggan::TitleButtons;

// The frame's buttons and what the player may do: move, and close where there is a close box;
// never resize, maximise or minimise. Call it before the window is mapped.
void announceTitleButtons(QWidget& window, TitleButtons buttons);

// From the resource's "@2x" twin on a screen of a higher pixel ratio, so it is drawn sharp there.
QPixmap artwork(const QString& resourcePath, QSize size, qreal devicePixelRatio);

// The classic dialog sizes are 16 pixels (12 points) and 18 pixels (13.5 points) at 96 dpi.
QFont sansSerifFont(int pixelSize, bool bold);

// The title bar width that shows `title` in full: a bold 16-pixel face (no smaller than the
// managers' own), the window's icon and up to three buttons.
int titleBarWidth(const QString& title);

// At least titleBarWidth(): Qt measures the title in the box's small font and without the
// buttons, so the window manager cut short the titles of short notices.
void makeRoomForTitle(QMessageBox& box);

} // namespace wiggan::dialogs
