// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Decided before Qt starts: where the compositor leaves frames to clients (weston, GNOME), Qt's
// own keep minimise and maximise whatever the flags; XWayland's honour the window's buttons.
#pragma once

#include <optional>

namespace wiggan {

struct SessionDisplays {
    // The player named a platform (QT_QPA_PLATFORM): it is always kept.
    bool platformNamed = false;
    bool wayland = false;
    bool x11 = false;
    bool waylandNamed = false;
    // The player set QT_WAYLAND_DISABLE_WINDOWDECORATION.
    bool decorationsNamed = false;
};

SessionDisplays sessionDisplays();

// Whether the program may run on the Wayland compositor, so that its answer can matter.
bool mayUseWayland(const SessionDisplays& displays);

// XWayland rather than the compositor: only where both are there and it is known to draw no frames.
bool preferX11(const SessionDisplays& displays, std::optional<bool> compositorDrawsFrames);

// Whether Qt is to look for no decorations of its own, which would load the OpenGL libraries:
// where the compositor draws the frames and the player did not decide.
bool leaveFramesToCompositor(const SessionDisplays& displays,
                             std::optional<bool> compositorDrawsFrames);

// Whether the compositor of WAYLAND_DISPLAY (or `display`) offers frames; none if unreachable.
std::optional<bool> compositorDrawsFrames(const char* display = nullptr);

// True, after one line on standard error, when neither the session nor Qt's -platform and
// -display name a display or a platform: Qt would abort there with a core dump.
bool reportMissingDisplay(int argc, char** argv);

// Sets QT_QPA_PLATFORM and QT_WAYLAND_DISABLE_WINDOWDECORATION as the functions above say,
// asking the compositor only where mayUseWayland(). Before the application object exists.
void choosePlatform();

} // namespace wiggan
