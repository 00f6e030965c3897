// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MainWindow.h"

#include <QTest>

namespace wiggan::test {

// Builds the window from the addresses of the caller's game and reporter, then waits until the
// display has exposed it.
std::unique_ptr<frmMain> showMainWindow(const QString& scoreFolder, Game& game,
                                        ScoreFailureReporter& reporter,
                                        std::unique_ptr<ScreenPath> screenPath) {
    auto window = std::make_unique<frmMain>(
        MainWindowSetup{scoreFolder.toStdString(), &game, &reporter, std::move(screenPath)});
    window->show();
    window->activateWindow();
    // On a timeout the unique_ptr destroys the window, so none stays behind.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

} // namespace wiggan::test
