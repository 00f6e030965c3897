// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/PlatformChoice.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#ifdef WIGGAN_HAVE_WAYLAND
#include <wayland-client.h>
#endif

namespace wiggan {

namespace {

// An empty value counts as unset: DISPLAY="" gives false, just as no DISPLAY at all.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

#ifdef WIGGAN_HAVE_WAYLAND
// The interface through which Qt asks for the compositor's frame.
constexpr const char* FrameManager = "zxdg_decoration_manager_v1";

// Runs once for each global the compositor lists; data is the bool that compositorDrawsFrames()
// starts at false, so it stays false unless the name turns up.
void announced(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
    if (std::strcmp(interface, FrameManager) == 0)
        *static_cast<bool*>(data) = true;
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

// libwayland keeps the pointer to this table rather than a copy, so it must outlive the registry.
constexpr wl_registry_listener RegistryListener{announced, withdrawn};
#endif

} // namespace

SessionDisplays sessionDisplays() {
    SessionDisplays displays;
    const char* named = std::getenv("QT_QPA_PLATFORM");
    displays.platformNamed = isSet("QT_QPA_PLATFORM");
    // platformNamed comes first so that strncmp never sees a null pointer. Only the beginning
    // counts: "wayland-egl" and "wayland;xcb" match, "xcb;wayland" does not.
    displays.waylandNamed = displays.platformNamed && std::strncmp(named, "wayland", 7) == 0;
    // A socket handed over by a parent (WAYLAND_SOCKET) can be used only once: Qt's.
    displays.wayland = isSet("WAYLAND_DISPLAY") && !isSet("WAYLAND_SOCKET");
    displays.x11 = isSet("DISPLAY");
    displays.decorationsNamed = isSet("QT_WAYLAND_DISABLE_WINDOWDECORATION");
    return displays;
}

bool mayUseWayland(const SessionDisplays& displays) {
    return displays.wayland && (!displays.platformNamed || displays.waylandNamed);
}

bool preferX11(const SessionDisplays& displays, std::optional<bool> compositorDrawsFrames) {
    if (displays.platformNamed || !displays.wayland || !displays.x11)
        return false;
    // An unknown answer is not a no: if the compositor could not be asked, the result is false and
    // Qt keeps its own choice.
    return compositorDrawsFrames.has_value() && !*compositorDrawsFrames;
}

bool leaveFramesToCompositor(const SessionDisplays& displays,
                             std::optional<bool> compositorDrawsFrames) {
    return mayUseWayland(displays) && compositorDrawsFrames.value_or(false) &&
           !displays.decorationsNamed;
}

std::optional<bool> compositorDrawsFrames([[maybe_unused]] const char* display) {
#ifdef WIGGAN_HAVE_WAYLAND
    wl_display* connection = wl_display_connect(display);
    if (connection == nullptr)
        return std::nullopt;
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(connection);
    wl_registry_add_listener(registry, &RegistryListener, &offered);
    // The round trip returns once the compositor has handled the registry request, so every global
    // has passed through announced() by then. A negative result means the connection failed, and
    // offered says nothing.
    const bool answered = wl_display_roundtrip(connection) >= 0;
    // The registry goes before its connection, and both go before the early return, so neither
    // outcome leaks them.
    wl_registry_destroy(registry);
    wl_display_disconnect(connection);
    if (!answered)
        return std::nullopt;
    return offered;
#else
    return std::nullopt;
#endif
}

bool reportMissingDisplay(int argc, char** argv) {
    // Any one of these is enough to go on; whether the display really answers is not tested here.
    if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") ||
        isSet("WAYLAND_SOCKET"))
        return false;
    for (int i = 1; i < argc; ++i) {
        // Qt reads its options with one dash or two.
        std::string_view option(argv[i]);
        if (!option.starts_with('-'))
            continue;
        // Both "-platform" and "--platform" come down to "platform" here. Finding the name is
        // enough; the value after it is not looked at.
        option.remove_prefix(option.starts_with("--") ? 2 : 1);
        if (option == "platform" || option == "display")
            return false;
    }
    std::fputs("wiggan: no X display and no Wayland compositor found (DISPLAY and WAYLAND_DISPLAY "
               "are not set)\n",
               stderr);
    return true;
}

void choosePlatform() {
    const SessionDisplays displays = sessionDisplays();
    // Leaves before any connection is made, so a session without Wayland, or with another platform
    // named, costs no round trip.
    if (!mayUseWayland(displays))
        return;
    const std::optional<bool> drawsFrames = compositorDrawsFrames();
    // The two branches exclude each other: a known false can lead to xcb, a known true to the
    // compositor's frames, and an unknown answer changes nothing. Both need their variable unset
    // or empty, so overwriting loses no choice of the player.
    if (preferX11(displays, drawsFrames))
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    else if (leaveFramesToCompositor(displays, drawsFrames))
        setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 1);
}

} // namespace wiggan
