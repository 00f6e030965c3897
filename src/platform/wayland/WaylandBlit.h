// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Shows pieces of an image on a Wayland sub-surface that lies over a widget.
#pragma once

#include <QImage>

#include <memory>

class QRegion;
class QWidget;

namespace wiggan {

// Qt's Wayland repaint of a few cells copies the whole window buffer while the compositor holds
// the last one. A sub-surface of our own, with three buffers, takes only the changed cells.
class WaylandBlit {
public:
    // Null unless the compositor offers sub-surfaces and shared-memory buffers.
    static std::unique_ptr<WaylandBlit> create();
    ~WaylandBlit();
    WaylandBlit(const WaylandBlit&) = delete;
    WaylandBlit& operator=(const WaylandBlit&) = delete;

    // The region in the image's device pixels, its top-left on the widget's. False, with nothing
    // sent, off the screen or for an image not 32-bit RGB at a whole device pixel ratio.
    bool send(QWidget& widget, const QImage& image, const QRegion& region);
    // Takes the sub-surface off the screen, so that what Qt paints beneath it shows.
    void withdraw();
    // Forgets the sub-surface: the window's own surface is gone (the window was hidden).
    void forget();
    bool shown() const;
    // Sends the cells that found every buffer held; called when the compositor lets one go.
    void resendWaiting();

    struct Wayland;

private:
    explicit WaylandBlit(std::unique_ptr<Wayland> wayland);

    std::unique_ptr<Wayland> w_;
};

// Qt 6.4 destroys a hiding window's frame callback while its frame thread, handling the answer,
// may be destroying it too: libwayland aborts. So every window waits (bounded) for that first.
void answerFramesBeforeHiding();

} // namespace wiggan
