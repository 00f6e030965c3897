// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the play surface's pixels reach the screen: one way per platform, chosen in one place.
#pragma once

#include <QImage>
#include <QPoint>

#include <memory>

class QRegion;

namespace wiggan {

class PlaySurface;

// The play surface says which of its rectangles changed; the path brings them to the screen.
// Qt's plain repaint works everywhere; a platform path sends the few cells of a tick past it
// where the platform allows, and falls back to the repaint where it does not.
class ScreenPath {
public:
    virtual ~ScreenPath() = default;
    ScreenPath() = default;
    ScreenPath(const ScreenPath&) = delete;
    ScreenPath& operator=(const ScreenPath&) = delete;

    // Brings the area (logical pixels of the surface) of the surface's image to the screen.
    // True when it went past Qt's repaint.
    virtual bool show(PlaySurface& surface, const QRegion& changed) = 0;
    // Every pixel changed: a clear, a new colour, a new device pixel ratio.
    virtual void showAll(PlaySurface& surface) = 0;

    // A picture the path keeps on the screen over the surface by itself, which hides what the
    // window shows beneath it.
    struct Layer {
        // What the compositor was last given, at its own ratio; null where the window's own
        // pixels show.
        QImage picture;
        // Where it lies on the window's surface, frame included, in logical pixels.
        QPoint position;
        // Changes that are still on their way to it.
        bool behind = false;
    };
    virtual Layer layer() const { return {}; }
};

enum class ScreenWay {
    // Past Qt's repaint where the platform has a way: X11 and Wayland.
    Fastest,
    // Qt's repaint alone, which the tests and benchmarks compare the fastest way with.
    ThroughQt,
};

// The one place where the way to the screen is chosen, by the platform the program runs on.
std::unique_ptr<ScreenPath> chooseScreenPath(ScreenWay way = ScreenWay::Fastest);

} // namespace wiggan
