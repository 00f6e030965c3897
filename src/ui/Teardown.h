// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's end after its last window has closed.
#pragma once

#include <chrono>

namespace wiggan {

// Bounds Qt's teardown, which follows; past the bound the program ends with `status` all the
// same. Qt 6.4's Wayland client was seen to wait for ever on its threads as it disconnects.
int boundTeardown(int status, std::chrono::milliseconds bound = std::chrono::seconds(2));

} // namespace wiggan
