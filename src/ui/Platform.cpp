// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Platform.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

#ifdef WIGGAN_HAVE_WAYLAND
#include <wayland-client.h>
#endif

namespace wiggan {

#ifdef WIGGAN_HAVE_WAYLAND

namespace {

// Whether the compositor offers to draw the frames: one connection and one round trip of its
// globals, about a millisecond.
bool compositorDrawsFrames() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return false;
    bool offered = false;
    const wl_registry_listener listener = {
        [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, std::uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered;
}

} // namespace

void preparePlatform() {
    if (qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
        return;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("wayland"))
        return;
    if (compositorDrawsFrames())
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

#else

void preparePlatform() {}

#endif

} // namespace wiggan
