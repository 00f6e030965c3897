// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Teardown.h"

#include <unistd.h>

#include <thread>

namespace wiggan {

int boundTeardown(int status, std::chrono::milliseconds bound) {
    // A teardown that ends in time ends the process, and this thread with it.
    std::thread([status, bound] {
        std::this_thread::sleep_for(bound);
        _exit(status);
    }).detach();
    return status;
}

} // namespace wiggan
