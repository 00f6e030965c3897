// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows and the play surface ask of the window system.
#pragma once

#include "platform/ScreenPath.h"

#include <QMargins>

#include <memory>
#include <optional>

class QWidget;

namespace wiggan {

// What a window's title bar offers besides its caption.
enum class TitleButtons { None, Close, IconAndClose };

// The plain Qt platform: Qt's repaint, no hints, no frame known before mapping.
class Platform {
public:
    virtual ~Platform() = default;
    Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Chosen once, from the platform Qt runs on; call it once the application object exists.
    static const Platform& running();

    virtual std::unique_ptr<ScreenPath> screenPath() const;
    // The frame's buttons for the window manager, as dialogs::announceTitleButtons; before mapping.
    virtual void announceTitleButtons(QWidget& window, TitleButtons buttons) const;
    // The window manager's frame, asked before mapping; nothing where no manager answers.
    virtual std::optional<QMargins> frameBeforeMapping(QWidget& window) const;
    // Makes every window of the program safe to hide on this platform; once is enough.
    virtual void guardWindowHiding() const {}
};

} // namespace wiggan
