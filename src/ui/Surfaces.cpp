// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Surfaces.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace wiggan {

PlaySurface::PlaySurface(qreal ratio, QWidget* parent)
    : QWidget(parent), image_(static_cast<int>(std::lround(BoardRenderer::SurfaceWidth * ratio)),
                              static_cast<int>(std::lround(BoardRenderer::SurfaceHeight * ratio)),
                              QImage::Format_RGB32) {
    image_.setDevicePixelRatio(ratio);
    image_.fill(backColor_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

PlaySurface::~PlaySurface() = default;

void PlaySurface::setBackColor(const QColor& color) {
    backColor_ = color;
    clear();
}

void PlaySurface::clear() {
    image_.fill(backColor_);
    shownKnown_ = false;
    update();
}

void PlaySurface::DrawBoard(const BoardRenderer& renderer, const Grid& grid, Heading heading) {
    renderer.DrawBoard(image_, backColor_, grid, heading);
    const BoardPicture now = BoardRenderer::pictureOf(grid, heading);
    if (shownKnown_)
        sendToScreen(BoardRenderer::changedCells(shown_, now));
    else
        update();
    shown_ = now;
    shownKnown_ = true;
}

void PlaySurface::sendToScreen(const QRegion& changed) {
    if (!directTried_) {
        direct_ = DirectBlit::create();
        directTried_ = true;
    }
    QWindow* window = this->window()->windowHandle();
    if (!straightAllowed_ || direct_ == nullptr || window == nullptr) {
        update(changed);
        return;
    }
    // Pixels sent straight past Qt are missing from the window's backing store, which Qt
    // copies back onto the screen when the window is exposed; the surface is repainted first.
    if (watchedWindow_ != window) {
        if (watchedWindow_ != nullptr)
            watchedWindow_->removeEventFilter(this);
        window->installEventFilter(this);
        watchedWindow_ = window;
    }
    QRegion covered;
    for (const QObject* child : children())
        if (const auto* widget = qobject_cast<const QWidget*>(child); widget && widget->isVisible())
            covered += widget->geometry();
    const QRegion beneath = changed & covered;
    const QRegion open = changed - covered;
    if (!beneath.isEmpty())
        update(beneath);
    if (open.isEmpty())
        return;
    const qreal ratio = image_.devicePixelRatio();
    QRegion device;
    for (const QRect& rect : open)
        device += QRect(rect.topLeft() * ratio, rect.size() * ratio);
    if (direct_->send(*this, image_, device))
        ++straightSends_;
    else
        update(open);
}

bool PlaySurface::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_.data() && event->type() == QEvent::Expose)
        update();
    return QWidget::eventFilter(watched, event);
}

void PlaySurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const qreal ratio = image_.devicePixelRatio();
    if (ratio != std::round(ratio)) {
        // Logical rectangles need not fall on whole device pixels; the clip sorts that out.
        painter.drawImage(QPointF(0, 0), image_);
        return;
    }
    // Each changed rectangle is copied on its own: one clipped copy of the whole image costs
    // as much as the image.
    for (const QRect& rect : event->region())
        painter.drawImage(rect, image_, QRect(rect.topLeft() * ratio, rect.size() * ratio));
}

TallyStrip::TallyStrip(const BoardRenderer& renderer, QWidget* parent)
    : QFrame(parent), renderer_(renderer) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
}

void TallyStrip::setCount(std::int32_t count) {
    count_ = count;
    update();
}

QImage TallyStrip::picture() const {
    const qreal ratio = renderer_.sprites().mouse.devicePixelRatio();
    QImage strip(static_cast<int>(std::lround(BoardRenderer::StripWidth * ratio)),
                 static_cast<int>(std::lround(BoardRenderer::StripHeight * ratio)),
                 QImage::Format_RGB32);
    strip.setDevicePixelRatio(ratio);
    strip.fill(Qt::black);
    // Icons past the twenty-first lie outside the strip; drawing them would change nothing.
    for (std::int32_t n = 0; n < std::min(count_, 21); ++n)
        renderer_.DrawEatenMouse(strip, n);
    return strip;
}

void TallyStrip::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), picture());
}

} // namespace wiggan
