// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Frame, placement and font helpers shared by the dialogs.
#pragma once

#include <QFont>
#include <QPixmap>

class QDialog;
class QWidget;

namespace wiggan::dialogs {

enum class CloseButton { None, Present };

// Fixed client size and a fixed border without minimise or maximise; without a close button the
// system menu goes too.
void setFixedDialogFrame(QDialog& dialog, int width, int height, CloseButton closeButton);

// Puts the window, frame included, in the middle of the screen's free area.
void centreOnScreen(QWidget& window);

// A picture of the given size from the resource, taken from its "@2x" twin on a screen of a
// higher pixel ratio, so that it is drawn at device resolution there.
QPixmap artwork(const QString& resourcePath, QSize size, qreal devicePixelRatio);

// The application's sans-serif family at the given size and weight.
QFont sansSerifFont(qreal pointSize, bool bold);

} // namespace wiggan::dialogs
