// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ScreenPath.h"

#include <QRegion>
#include <QWidget>

namespace wiggan {

namespace {

class QtRepaintPath final : public ScreenPath {
public:
    bool show(QWidget& surface, const QImage&, const QRegion& changed) override {
        // Only schedules a paint, which Qt may merge with others; the image is not needed because
        // the surface paints it itself. The false below tells the caller that Qt's repaint is
        // doing the work.
        surface.update(changed);
        return false;
    }
    void showAll(QWidget& surface, const QImage&) override { surface.update(); }
};

} // namespace

QRegion coveredByChildren(const QWidget& surface) {
    QRegion covered;
    // Looks at direct children only, whose geometry() is already in the surface's coordinates;
    // layouts and other objects that are not widgets fail the cast.
    for (const QObject* child : surface.children())
        if (const auto* widget = qobject_cast<const QWidget*>(child); widget && widget->isVisible())
            covered += widget->geometry();
    return covered;
}

QRegion inDevicePixels(const QRegion& logical, qreal ratio) {
    QRegion device;
    // At ratio 2, a 10 by 5 rectangle at (3, 4) becomes 20 by 10 at (6, 8).
    for (const QRect& rect : logical)
        device += QRect(rect.topLeft() * ratio, rect.size() * ratio);
    return device;
}

std::unique_ptr<ScreenPath> qtRepaintPath() {
    return std::make_unique<QtRepaintPath>();
}

} // namespace wiggan
