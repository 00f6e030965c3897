// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/PlatformChoice.h"
#include "scores/ScoreFile.h"
#include "ui/CommandLine.h"
#include "ui/ProgramLook.h"
#include "ui/StartSettings.h"
#include "ui/Teardown.h"
#include "ui/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Answered before the application object, which needs a display.
    if (const auto status = wiggan::readCommandLine(argc, argv))
        return *status;
    if (wiggan::reportMissingDisplay(argc, argv))
        return 1;
    wiggan::choosePlatform();
    wiggan::chooseStartSettings();
    wiggan::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    // Lets a Wayland compositor match the window to the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(WIGGAN_APP_ID));
    wiggan::applyProgramLook();
    wiggan::frmMain window;
    window.centreOnScreen();
    window.show();
    return wiggan::boundTeardown(QApplication::exec());
}
