// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sends pieces of an image straight into a widget's place on its X window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class QImage;
class QRegion;
class QWidget;

namespace wiggan {

// One PutImage per changed piece straight onto the window costs a fraction of Qt's repaint,
// in the program and in the X server. After an exposure Qt paints the window, so the owner has
// Qt repaint the widget then.
class DirectBlit {
public:
    // Null unless the program runs on X11.
    static std::unique_ptr<DirectBlit> create();
    ~DirectBlit();
    DirectBlit(const DirectBlit&) = delete;
    DirectBlit& operator=(const DirectBlit&) = delete;

    // Puts the region (device pixels of the image, whose top-left lies on the widget's
    // top-left) onto the screen. False, having sent nothing, when the widget's window is not
    // on the screen or does not store pixels as the image does (24 bits of colour in a 32-bit
    // little-endian word), or when the widget does not lie on whole device pixels.
    bool send(QWidget& widget, const QImage& image, const QRegion& region);

private:
    struct Connection;
    explicit DirectBlit(std::unique_ptr<Connection> connection);
    bool prepare(std::uint32_t window);

    std::unique_ptr<Connection> x_;
    std::vector<std::uint8_t> rows_;
};

} // namespace wiggan
