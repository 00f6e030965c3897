// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The tests of the program's look start the application as the program does: the built-in
// fonts, the style and the palette are set before the first window is made. A desktop palette
// handed in by the test (a dark theme) is in place before that, as a theme's would be. The
// platform is the one the test's environment names: offscreen, or a real display server.
#include "support/BoundedClosing.h"
#include "ui/ProgramLook.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    wiggan::applyProgramLook();
    ::testing::InitGoogleTest(&argc, argv);
    const int verdict = RUN_ALL_TESTS();
    wiggan::test::boundClosing(verdict);
    return verdict;
}
