// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opens every window of the game in each state that changes what it shows, for the tests of
// the program's look.
#pragma once

#include <QRect>
#include <QString>
#include <QStyle>

#include <functional>

class QGroupBox;
class QWidget;

namespace wiggan::test {

// Calls `visit` for the main window (each level name, each end message), the options dialog in
// both modes, the high-score table on each of its panels with long names, the name entry, the
// about and the level-completed dialog; each is shown while it is visited. The score file goes
// into `scoreFolder`.
void forEveryWindow(const QString& scoreFolder,
                    const std::function<void(const QString& state, QWidget& window)>& visit);

// Where the frame's style puts one part of it: its caption (SC_GroupBoxLabel) or its line
// (SC_GroupBoxFrame).
QRect groupBoxPart(const QGroupBox& frame, QStyle::SubControl part);

} // namespace wiggan::test
