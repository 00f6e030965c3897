// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ScreenPath.h"

#include "platform/wayland/WaylandBlit.h"
#include "platform/x11/DirectBlit.h"
#include "ui/Surfaces.h"

#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace wiggan {

namespace {

// The area of the surface that its visible children (the messages on the board) cover.
QRegion coveredByChildren(const QWidget& surface) {
    QRegion covered;
    for (const QObject* child : surface.children())
        if (const auto* widget = qobject_cast<const QWidget*>(child); widget && widget->isVisible())
            covered += widget->geometry();
    return covered;
}

QRegion inDevicePixels(const QRegion& logical, qreal ratio) {
    QRegion device;
    for (const QRect& rect : logical)
        device += QRect(rect.topLeft() * ratio, rect.size() * ratio);
    return device;
}

class QtRepaintPath final : public ScreenPath {
public:
    bool show(PlaySurface& surface, const QRegion& changed) override {
        surface.update(changed);
        return false;
    }
    void showAll(PlaySurface& surface) override { surface.update(); }
};

// Changed cells go straight onto the X window. Qt still owns what the window shows after an
// exposure and copies its own backing store back then, which lacks the cells sent straight: the
// surface is repainted through Qt first.
class X11Path final : public QObject, public ScreenPath {
public:
    explicit X11Path(std::unique_ptr<DirectBlit> blit) : blit_(std::move(blit)) {}

    bool show(PlaySurface& surface, const QRegion& changed) override {
        QWindow* window = surface.window()->windowHandle();
        if (window == nullptr) {
            surface.update(changed);
            return false;
        }
        if (watched_ != window) {
            if (watched_ != nullptr)
                watched_->removeEventFilter(this);
            window->installEventFilter(this);
            watched_ = window;
            surface_ = &surface;
        }
        // Qt paints the messages over the cells beneath them again.
        const QRegion covered = coveredByChildren(surface);
        const QRegion beneath = changed & covered;
        const QRegion open = changed - covered;
        if (!beneath.isEmpty())
            surface.update(beneath);
        if (open.isEmpty())
            return false;
        if (blit_->send(surface, surface.image(),
                        inDevicePixels(open, surface.image().devicePixelRatio())))
            return true;
        surface.update(open);
        return false;
    }
    // The first board after a clear, a new colour or a new level goes through Qt, which keeps
    // its backing store whole.
    void showAll(PlaySurface& surface) override { surface.update(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == watched_.data() && event->type() == QEvent::Expose && surface_ != nullptr)
            surface_->update();
        return QObject::eventFilter(watched, event);
    }

private:
    std::unique_ptr<DirectBlit> blit_;
    QPointer<QWindow> watched_;
    QPointer<PlaySurface> surface_;
};

// Changed cells go to a sub-surface over the board, which the compositor keeps on the screen
// by itself. While a message lies on the board the sub-surface is withdrawn and Qt paints the
// board and the message together.
class WaylandPath final : public QObject, public ScreenPath {
public:
    explicit WaylandPath(std::unique_ptr<WaylandBlit> blit) : blit_(std::move(blit)) {}

    bool show(PlaySurface& surface, const QRegion& changed) override {
        watch(surface);
        if (!coveredByChildren(surface).isEmpty()) {
            withdraw(surface);
            surface.update(changed);
            return false;
        }
        if (blit_->send(surface, surface.image(),
                        inDevicePixels(changed, surface.image().devicePixelRatio())))
            return true;
        withdraw(surface);
        surface.update(changed);
        return false;
    }
    void showAll(PlaySurface& surface) override {
        watch(surface);
        if (coveredByChildren(surface).isEmpty() &&
            blit_->send(surface, surface.image(), QRegion(surface.image().rect())))
            return;
        withdraw(surface);
        surface.update();
    }
    Layer layer() const override {
        const WaylandBlit::Committed committed = blit_->lastCommitted();
        return {committed.picture, committed.position, committed.behind};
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
    void watch(PlaySurface& surface) {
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
    void withdraw(PlaySurface& surface) {
        if (!blit_->shown())
            return;
        blit_->withdraw();
        surface.update();
    }

    std::unique_ptr<WaylandBlit> blit_;
    QPointer<QWindow> window_;
    QPointer<PlaySurface> surface_;
};

} // namespace

std::unique_ptr<ScreenPath> chooseScreenPath(ScreenWay way) {
    if (way == ScreenWay::Fastest) {
        if (auto x11 = DirectBlit::create())
            return std::make_unique<X11Path>(std::move(x11));
        if (auto wayland = WaylandBlit::create())
            return std::make_unique<WaylandPath>(std::move(wayland));
    }
    return std::make_unique<QtRepaintPath>();
}

} // namespace wiggan
