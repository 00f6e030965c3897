// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window system the program asks Qt for, decided before Qt starts. Where a Wayland
// compositor leaves the frames to its clients (weston, GNOME), Qt draws its own, with minimise
// and maximise buttons that no flag takes away; the X server of the same session (XWayland)
// gives the window a frame from the compositor that honours the window's buttons instead.
#pragma once

#include <functional>
#include <optional>

namespace wiggan {

struct SessionDisplays {
    // The player named a platform (QT_QPA_PLATFORM): it is always kept.
    bool platformNamed = false;
    bool wayland = false;
    bool x11 = false;
};

// Whether to run on the session's X server rather than on the Wayland compositor: only where
// both are there and the compositor is known to draw no frames.
bool preferX11(const SessionDisplays& displays, std::optional<bool> compositorDrawsFrames);

// Asks the Wayland compositor named by WAYLAND_DISPLAY (or `display`) whether it offers frames
// of its own; none when it cannot be reached.
std::optional<bool> compositorDrawsFrames(const char* display = nullptr);

// Reads the session's displays and, where preferX11() says so, sets QT_QPA_PLATFORM to xcb;
// where the program stays on a compositor that draws the frames, tells Qt to look for no
// decorations of its own (QT_WAYLAND_DISABLE_WINDOWDECORATION). Called by main() before the
// application object exists.
void choosePlatform();
// The same with the question to the compositor asked through `askCompositor`, only when its
// answer can matter.
void choosePlatform(const std::function<std::optional<bool>()>& askCompositor);

} // namespace wiggan
