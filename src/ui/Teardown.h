// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's end after its last window has closed.
#pragma once

#include <chrono>

namespace wiggan {

// Gives what follows, Qt's teardown, a bound, and returns the status. Qt 6.4's Wayland client
// has been seen to wait for ever on its own threads as it disconnects; past the bound the
// program ends with the status all the same. The score file is written and closed by then.
int boundTeardown(int status, std::chrono::milliseconds bound = std::chrono::seconds(2));

} // namespace wiggan
