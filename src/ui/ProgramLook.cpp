// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ProgramLook.h"

#include "ui/Fonts.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace wiggan {

// Gives every widget the same fixed light look, whatever colours the desktop uses.
// programPalette() builds the colours for the three widget states, and applyProgramLook() installs
// them together with the style and the font. It needs the application object, since the font
// database works only once that exists.
QPalette programPalette() {
    const QColor face(240, 240, 240);
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor grey(120, 120, 120);
    QPalette palette;
    // Active and Inactive get identical colours, so a window looks the same when it loses the
    // focus; only Disabled differs, through the tests on `disabled`.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? grey : black;
        palette.setColor(group, QPalette::Window, face);
        palette.setColor(group, QPalette::WindowText, text);
        // A disabled field takes the window's own grey instead of white, so it no longer looks
        // open for typing.
        palette.setColor(group, QPalette::Base, disabled ? face : white);
        palette.setColor(group, QPalette::AlternateBase, QColor(233, 231, 227));
        palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 220));
        palette.setColor(group, QPalette::ToolTipText, black);
        palette.setColor(group, QPalette::PlaceholderText, grey);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, face);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, white);
        palette.setColor(group, QPalette::Light, white);
        palette.setColor(group, QPalette::Midlight, QColor(227, 227, 227));
        palette.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        palette.setColor(group, QPalette::Dark, QColor(160, 160, 160));
        palette.setColor(group, QPalette::Shadow, QColor(105, 105, 105));
        palette.setColor(group, QPalette::Highlight, disabled ? grey : QColor(0, 90, 180));
        palette.setColor(group, QPalette::HighlightedText, white);
        palette.setColor(group, QPalette::Link, QColor(0, 0, 255));
        palette.setColor(group, QPalette::LinkVisited, QColor(128, 0, 128));
        palette.setColor(group, QPalette::NoRole, face);
    }
    return palette;
}

void applyProgramLook() {
    // Comes before programFont() is put to use, so that the family it names can be found.
    registerBuiltInFonts();
    // The classic style draws a frame's caption on its top line and keeps the narrow list and
    // button margins that the windows' fixed geometry was made for.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(style);
    // Set explicitly, so that the style's standard palette does not decide the colours. This and
    // the font apply even when the style could not be created and Qt's default stays.
    QApplication::setPalette(programPalette());
    QApplication::setFont(programFont());
}

} // namespace wiggan
