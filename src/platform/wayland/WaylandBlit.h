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
// the last one. A sub-surface of our own over the widget, with three buffers of the image's
// size, takes only the changed cells: copied into a buffer the compositor let go, damaged and
// committed. It takes no input, so clicks and keys reach the window beneath.
class WaylandBlit {
public:
    // Null unless the compositor offers sub-surfaces and shared-memory buffers.
    static std::unique_ptr<WaylandBlit> create();
    ~WaylandBlit();
    WaylandBlit(const WaylandBlit&) = delete;
    WaylandBlit& operator=(const WaylandBlit&) = delete;

    // Puts the region (device pixels of the image, whose top-left lies on the widget's
    // top-left) on the sub-surface, showing it first if it was not shown. False, having sent
    // nothing, when the widget's window is not on the screen, or the image is not 32-bit RGB
    // at a whole-number device pixel ratio.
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

// Qt 6.4 destroys a hiding window's frame callback while its frame thread may be destroying it
// too, handling the compositor's answer: libwayland aborts. From this call on, on Wayland,
// every window waits (bounded) before it hides until Qt has handled its last frame's answer.
void answerFramesBeforeHiding();

} // namespace wiggan
