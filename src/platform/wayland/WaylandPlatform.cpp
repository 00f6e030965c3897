// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wayland/WaylandPlatform.h"

#include "platform/wayland/WaylandBlit.h"

#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace wiggan {

namespace {

// Changed cells go to a sub-surface over the board; while a message lies on the board it is
// withdrawn and Qt paints both.
class WaylandPath final : public QObject, public ScreenPath {
public:
    explicit WaylandPath(std::unique_ptr<WaylandBlit> blit) : blit_(std::move(blit)) {}

    bool show(QWidget& surface, const QImage& image, const QRegion& changed) override {
        watch(surface);
        if (!coveredByChildren(surface).isEmpty()) {
            withdraw(surface);
            surface.update(changed);
            return false;
        }
        if (blit_->send(surface, image, inDevicePixels(changed, image.devicePixelRatio())))
            return true;
        withdraw(surface);
        surface.update(changed);
        return false;
    }
    void showAll(QWidget& surface, const QImage& image) override {
        watch(surface);
        if (coveredByChildren(surface).isEmpty() &&
            blit_->send(surface, image, QRegion(image.rect())))
            return;
        withdraw(surface);
        surface.update();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_.data() && event->type() == QEvent::Hide) {
            // Qt drops the window's own surface when it hides it.
            blit_->forget();
        } else if (event->type() == QEvent::Show && surface_ != nullptr &&
                   watched->parent() == surface_.data()) {
            withdraw(*surface_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QWidget& surface) {
        if (surface_ != &surface) {
            surface_ = &surface;
            for (QObject* child : surface.children())
                if (child->isWidgetType())
                    child->installEventFilter(this);
        }
        QWindow* window = surface.window()->windowHandle();
        if (window != nullptr && window_ != window) {
            if (window_ != nullptr)
                window_->removeEventFilter(this);
            window->installEventFilter(this);
            window_ = window;
        }
    }
    // Qt's picture of the board, under the sub-surface until now, shows again.
    void withdraw(QWidget& surface) {
        if (!blit_->shown())
            return;
        blit_->withdraw();
        surface.update();
    }

    std::unique_ptr<WaylandBlit> blit_;
    QPointer<QWindow> window_;
    QPointer<QWidget> surface_;
};

} // namespace

std::unique_ptr<ScreenPath> WaylandPlatform::screenPath() const {
    if (auto blit = WaylandBlit::create())
        return std::make_unique<WaylandPath>(std::move(blit));
    return Platform::screenPath();
}

void WaylandPlatform::guardWindowHiding() const {
    answerFramesBeforeHiding();
}

} // namespace wiggan
