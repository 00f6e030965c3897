// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ProgramLook.h"
#include "ui/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // On X the name is the class of the window (WM_CLASS "wiggan", "Wiggan"), which task bars
    // that group windows by class show; the instance and the menu entry's match stay "wiggan".
    QApplication::setApplicationName(QStringLiteral("Wiggan"));
    // Lets a Wayland compositor match the window to the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(WIGGAN_APP_ID));
    wiggan::applyProgramLook();
    wiggan::frmMain window;
    window.centreOnScreen();
    window.show();
    return QApplication::exec();
}
