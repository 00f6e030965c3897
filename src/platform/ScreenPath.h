// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the play surface's pixels reach the screen: one way per platform, chosen in one place.
#pragma once

#include <QImage>

#include <memory>

class QRegion;
class QWidget;

namespace wiggan {

// The play surface says which of its rectangles changed; the path brings them to the screen,
// past Qt's repaint where the platform allows.
class ScreenPath {
public:
    virtual ~ScreenPath() = default;
    ScreenPath() = default;
    ScreenPath(const ScreenPath&) = delete;
    ScreenPath& operator=(const ScreenPath&) = delete;

    // Brings the area (logical pixels of the surface) of the surface's image, which the
    // surface paints when Qt repaints it, to the screen. True when it went past Qt's repaint.
    virtual bool show(QWidget& surface, const QImage& image, const QRegion& changed) = 0;
    // Every pixel changed: a clear, a new colour, a new device pixel ratio.
    virtual void showAll(QWidget& surface, const QImage& image) = 0;
};

// Qt's plain repaint, the way wherever the platform has no other.
std::unique_ptr<ScreenPath> qtRepaintPath();

// The area of the surface that its visible children (the messages on the board) cover.
QRegion coveredByChildren(const QWidget& surface);
QRegion inDevicePixels(const QRegion& logical, qreal ratio);

} // namespace wiggan
