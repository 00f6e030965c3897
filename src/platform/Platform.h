// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows and the play surface ask of the window system, answered by the platform the
// program runs on.
#pragma once

#include "platform/ScreenPath.h"

#include <QMargins>

#include <memory>
#include <optional>

class QWidget;

namespace wiggan {

// What a window's title bar offers besides its caption.
enum class TitleButtons { None, Close, IconAndClose };

// The plain Qt platform: Qt's repaint, no hints, no frame known before mapping. X11 and Wayland
// answer more where they can.
class Platform {
public:
    virtual ~Platform() = default;
    Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The one place the platform is chosen, once, from the one Qt runs on; call it once the
    // application object exists.
    static const Platform& running();

    virtual std::unique_ptr<ScreenPath> screenPath() const;
    // The frame's buttons for the window manager, as dialogs::announceTitleButtons; before mapping.
    virtual void announceTitleButtons(QWidget& window, TitleButtons buttons) const;
    // The frame the window manager will put around the window, asked before it is mapped;
    // nothing where no manager answers.
    virtual std::optional<QMargins> frameBeforeMapping(QWidget& window) const;
    // Makes every window of the program safe to hide on this platform; once is enough.
    virtual void guardWindowHiding() const {}
};

} // namespace wiggan
