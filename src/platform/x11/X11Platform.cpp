// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/x11/X11Platform.h"

#include "platform/x11/DirectBlit.h"
#include "platform/x11/X11.h"

#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>

namespace wiggan {

namespace {

using x11::atom;
using x11::property32;

// Changed cells go straight onto the X window. After an exposure Qt copies back its backing
// store, which lacks them, so the surface is repainted through Qt then.
class X11Path final : public QObject, public ScreenPath {
public:
    explicit X11Path(std::unique_ptr<DirectBlit> blit) : blit_(std::move(blit)) {}

    bool show(QWidget& surface, const QImage& image, const QRegion& changed) override {
        QWindow* window = surface.window()->windowHandle();
        if (window == nullptr) {
            surface.update(changed);
            return false;
        }
        if (watched_ != window) {
            if (watched_ != nullptr)
                watched_->removeEventFilter(this);
            window->installEventFilter(this);
            watched_ = window;
            surface_ = &surface;
        }
        // Qt paints the messages over the cells beneath them again.
        const QRegion covered = coveredByChildren(surface);
        const QRegion beneath = changed & covered;
        const QRegion open = changed - covered;
        if (!beneath.isEmpty())
            surface.update(beneath);
        if (open.isEmpty())
            return false;
        if (blit_->send(surface, image, inDevicePixels(open, image.devicePixelRatio())))
            return true;
        surface.update(open);
        return false;
    }
    // A whole board goes through Qt, which keeps its backing store whole.
    void showAll(QWidget& surface, const QImage&) override { surface.update(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == watched_.data() && event->type() == QEvent::Expose && surface_ != nullptr)
            surface_->update();
        return QObject::eventFilter(watched, event);
    }

private:
    std::unique_ptr<DirectBlit> blit_;
    QPointer<QWindow> watched_;
    QPointer<QWidget> surface_;
};

// Asked before mapping (_NET_REQUEST_FRAME_EXTENTS), so the window is placed once and never
// jumps; nothing without a window manager that answers.
std::optional<QMargins> announcedFrame(xcb_connection_t* connection, QWidget& window) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return std::nullopt;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    const auto offered = property32(connection, screen->root, supported, XCB_ATOM_ATOM);
    if (std::find(offered.begin(), offered.end(), request) == offered.end())
        return std::nullopt;

    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The manager answers at once; a manager that does not is given a fifth of a second.
    for (int look = 0; look < 100; ++look) {
        const auto sides = property32(connection, id, extents, XCB_ATOM_CARDINAL);
        if (sides.size() == 4)
            return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                            static_cast<int>(sides[1]), static_cast<int>(sides[3]));
        QThread::msleep(2);
    }
    return std::nullopt;
}

// The Motif hints, read by openbox, xfwm4, jwm and KWin: flags, functions, decorations.
void writeMotifHints(xcb_connection_t* connection, QWidget& window, TitleButtons buttons) {
    constexpr std::uint32_t FunctionsGiven = 1;
    constexpr std::uint32_t DecorationsGiven = 2;
    constexpr std::uint32_t Move = 4;
    constexpr std::uint32_t Close = 32;
    constexpr std::uint32_t Border = 2;
    constexpr std::uint32_t Title = 8;
    constexpr std::uint32_t Menu = 16;
    const std::uint32_t hints[5] = {
        FunctionsGiven | DecorationsGiven,
        buttons == TitleButtons::None ? Move : Move | Close,
        buttons == TitleButtons::IconAndClose ? Border | Title | Menu : Border | Title,
        0,
        0,
    };
    const xcb_atom_t name = atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), name, name, 32, 5, hints);
    xcb_flush(connection);
}

} // namespace

std::unique_ptr<ScreenPath> X11Platform::screenPath() const {
    if (auto blit = DirectBlit::create())
        return std::make_unique<X11Path>(std::move(blit));
    return Platform::screenPath();
}

void X11Platform::announceTitleButtons(QWidget& window, TitleButtons buttons) const {
    // Qt's hints name no decorations for a title without buttons (xfwm4 then adds its menu icon)
    // and always allow resizing, so they are written out in full.
    if (xcb_connection_t* connection = x11::connection())
        writeMotifHints(connection, window, buttons);
}

std::optional<QMargins> X11Platform::frameBeforeMapping(QWidget& window) const {
    xcb_connection_t* connection = x11::connection();
    if (connection == nullptr)
        return std::nullopt;
    return announcedFrame(connection, window);
}

} // namespace wiggan
