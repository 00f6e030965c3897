// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The end of a test program on a real display server.
#pragma once

#include <chrono>

namespace wiggan::test {

// Gives the program's closing, after its tests have given their verdict, a bound. Qt 6.4 has
// been seen, once on a loaded machine, never to finish closing its connection to a Wayland
// compositor; the test then ran into its time-out with every test passed and no word of where
// it stood. Past the bound every thread's stack goes to the log (through gdb, where it is
// installed) and the program ends with the verdict. A closing within the bound ends the
// program as usual, and the watch with it.
void boundClosing(int verdict, std::chrono::milliseconds bound = std::chrono::seconds(20));

} // namespace wiggan::test
