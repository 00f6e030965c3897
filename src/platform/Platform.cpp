// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Platform.h"

#include <QGuiApplication>

#ifdef WIGGAN_HAVE_XCB
#include "platform/x11/X11Platform.h"
#endif
#ifdef WIGGAN_HAVE_WAYLAND
#include "platform/wayland/WaylandPlatform.h"
#endif

namespace wiggan {

namespace {

// Qt has more than one Wayland plugin name, such as wayland-egl, so that test takes a prefix while
// xcb must match whole. A back end left out of the build falls through to the plain Platform.
std::unique_ptr<Platform> choose() {
    [[maybe_unused]] const QString name = QGuiApplication::platformName();
#ifdef WIGGAN_HAVE_XCB
    if (name == QLatin1String("xcb"))
        return std::make_unique<X11Platform>();
#endif
#ifdef WIGGAN_HAVE_WAYLAND
    if (name.startsWith(QLatin1String("wayland")))
        return std::make_unique<WaylandPlatform>();
#endif
    return std::make_unique<Platform>();
}

} // namespace

const Platform& Platform::running() {
    // choose() runs on the first call only, so a call before Qt knows its platform would pin the
    // plain Platform for the rest of the run.
    static const std::unique_ptr<Platform> chosen = choose();
    return *chosen;
}

std::unique_ptr<ScreenPath> Platform::screenPath() const {
    return qtRepaintPath();
}

void Platform::announceTitleButtons(QWidget&, TitleButtons) const {}

std::optional<QMargins> Platform::frameBeforeMapping(QWidget&) const {
    return std::nullopt;
}

} // namespace wiggan
