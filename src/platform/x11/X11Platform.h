// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform on an X server: cells straight onto the window, the Motif hints, the frame asked
// before mapping.
#pragma once

#include "platform/Platform.h"

namespace wiggan {

class X11Platform final : public Platform {
public:
    std::unique_ptr<ScreenPath> screenPath() const override;
    void announceTitleButtons(QWidget& window, TitleButtons buttons) const override;
    std::optional<QMargins> frameBeforeMapping(QWidget& window) const override;
};

} // namespace wiggan
