// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The end of a test program on a real display server.
#pragma once

#include <chrono>

namespace wiggan::test {

// Bounds the closing: Qt 6.4 was once seen never to finish disconnecting from Wayland. Past the
// bound every thread's stack goes to the log (gdb) and the program ends with the verdict.
void boundClosing(int verdict, std::chrono::milliseconds bound = std::chrono::seconds(20));

} // namespace wiggan::test
