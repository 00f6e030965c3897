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

// A tick changes a few cells. Qt's repaint path would post an update, wake the event loop,
// paint them into the window's backing store, upload that to the server and copy it onto the
// window; one PutImage per piece straight onto the window costs a fraction of that, in the
// program and in the X server. What the window shows after an exposure is still Qt's to paint,
// so the owner has Qt repaint the widget whenever its window is exposed.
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
