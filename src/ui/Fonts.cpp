// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace wiggan {

namespace {

// The first of the faces that is installed, or the default family.
QString firstInstalled(const QStringList& faces) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& face : faces)
        if (installed.contains(face))
            return face;
    return QFont().family();
}

} // namespace

void setProgramFont() {
    QApplication::setFont(smallLabelFont());
}

QFont smallLabelFont() {
    // Narrow enough that "Game Level :" fits its 67 pixels.
    QFont font(firstInstalled({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.0);
    return font;
}

QFont endMessageFont() {
    // The set-up installs League Spartan from Debian, so every machine shows the same look.
    QFont font(firstInstalled(
        {QStringLiteral("Copperplate Gothic Bold"), QStringLiteral("League Spartan")}));
    font.setPointSize(36);
    font.setBold(true);
    return font;
}

} // namespace wiggan
