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

// One PutImage per changed piece costs a fraction of Qt's repaint, in the program and the server.
// Qt paints the window after an exposure, so the owner has Qt repaint the widget then.
class DirectBlit {
public:
    // Null unless the program runs on X11.
    static std::unique_ptr<DirectBlit> create();
    ~DirectBlit();
    DirectBlit(const DirectBlit&) = delete;
    DirectBlit& operator=(const DirectBlit&) = delete;

    // The region in the image's device pixels, its top-left on the widget's. False, with nothing
    // sent, off the screen, off whole device pixels, or where the window stores no RGB32 words.
    bool send(QWidget& widget, const QImage& image, const QRegion& region);

private:
    struct Connection;
    explicit DirectBlit(std::unique_ptr<Connection> connection);
    bool prepare(std::uint32_t window);

    std::unique_ptr<Connection> x_;
    std::vector<std::uint8_t> rows_;
};

} // namespace wiggan
