// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded for libwayland's disconnect. Called by Qt's Wayland client, the last step of its
// teardown, it notes so in WIGGAN_TEARDOWN_NOTE and with WIGGAN_TEARDOWN=hang never returns, as
// Qt 6.4's was seen to hang; otherwise (and for the program's own calls) it disconnects.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

struct wl_display;

extern "C" __attribute__((visibility("default"))) void wl_display_disconnect(wl_display* display) {
    Dl_info caller{};
    const bool qt = dladdr(__builtin_return_address(0), &caller) != 0 &&
                    caller.dli_fname != nullptr &&
                    std::strstr(caller.dli_fname, "libQt6WaylandClient") != nullptr;
    const char* mode = std::getenv("WIGGAN_TEARDOWN");
    const bool hang = qt && mode != nullptr && std::strcmp(mode, "hang") == 0;
    if (const char* note = std::getenv("WIGGAN_TEARDOWN_NOTE"); qt && note != nullptr) {
        const int fd = open(note, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const char* text = hang ? "hangs\n" : "disconnected\n";
        if (fd >= 0) {
            if (write(fd, text, std::strlen(text)) < 0) {
            }
            close(fd);
        }
    }
    if (hang)
        for (;;)
            pause();
    using Disconnect = void (*)(wl_display*);
    reinterpret_cast<Disconnect>(dlsym(RTLD_NEXT, "wl_display_disconnect"))(display);
}
