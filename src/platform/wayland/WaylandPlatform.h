// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform on a Wayland compositor: the board on a sub-surface of its own. The compositor
// places the windows and draws or leaves their frames; it takes no hints before mapping.
#pragma once

#include "platform/Platform.h"

namespace wiggan {

class WaylandPlatform final : public Platform {
public:
    std::unique_ptr<ScreenPath> screenPath() const override;
    void guardWindowHiding() const override;
};

} // namespace wiggan
