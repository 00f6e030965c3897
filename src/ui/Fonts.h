// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Built in and sized in pixels, so that the captions fit their fixed boxes on every machine; a
// build with WIGGAN_SYSTEM_FONTS uses the same families installed on the system.
#pragma once

#include <QFont>
#include <QStringList>

namespace wiggan {

// Returns the built-in faces' families; safe more than once. With WIGGAN_SYSTEM_FONTS, those of
// the two families that are installed, warning about a missing one.
QStringList registerBuiltInFonts();
// The default font of every window: Liberation Sans at 11 pixels, the height of an 8-point
// dialog font, condensed so that the longest captions fit their boxes.
QFont programFont();
// The small read-out labels of the main window: the program font.
QFont smallLabelFont();
// The end-of-game messages: a bold display face at 48 pixels (36 points at 96 dpi),
// "Copperplate Gothic Bold" where it is installed, the built-in League Spartan elsewhere.
QFont endMessageFont();
// The same face widened until the letters of `caption` span `width` pixels, so that a face
// narrower than the very wide capitals the messages' boxes were laid out for still fills them.
QFont endMessageFont(const QString& caption, qreal width);

} // namespace wiggan
