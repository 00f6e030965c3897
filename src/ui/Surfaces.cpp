// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Surfaces.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace wiggan {

namespace {

QImage surfaceImage(qreal ratio, const QColor& color) {
    QImage image(static_cast<int>(std::lround(BoardRenderer::SurfaceWidth * ratio)),
                 static_cast<int>(std::lround(BoardRenderer::SurfaceHeight * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(color);
    return image;
}

} // namespace

PlaySurface::PlaySurface(qreal ratio, std::unique_ptr<ScreenPath> screen, QWidget* parent)
    : QWidget(parent), image_(surfaceImage(ratio, backColor_)), screen_(std::move(screen)) {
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
    screen_->showAll(*this, image_);
}

void PlaySurface::setDevicePixelRatio(qreal ratio) {
    image_ = surfaceImage(ratio, backColor_);
    shownKnown_ = false;
    screen_->showAll(*this, image_);
}

void PlaySurface::noticeRatio() {
    const qreal ratio = devicePixelRatioF();
    if (ratio != image_.devicePixelRatio())
        emit ratioChanged(ratio);
}

void PlaySurface::DrawBoard(const BoardRenderer& renderer, const Grid& grid, Heading heading) {
    noticeRatio();
    const BoardPicture now = BoardRenderer::pictureOf(grid, heading);
    renderer.DrawBoard(image_, backColor_, grid, heading, now);
    if (!shownKnown_)
        screen_->showAll(*this, image_);
    else
        screen_->show(*this, image_, BoardRenderer::changedCells(shown_, now));
    shown_ = now;
    shownKnown_ = true;
}

bool PlaySurface::event(QEvent* event) {
    // Moved to another screen; a new scale on the same screen shows in the next paint.
    if (event->type() == QEvent::ScreenChangeInternal)
        noticeRatio();
    return QWidget::event(event);
}

void PlaySurface::paintEvent(QPaintEvent* event) {
    noticeRatio();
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
    // Each row holds ten icons; the twenty-first and later would go right of the second row,
    // outside the strip, so drawing them would change nothing.
    for (std::int32_t n = 0; n < std::min(count_, 20); ++n)
        renderer_.DrawEatenMouse(strip, n);
    return strip;
}

void TallyStrip::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), picture());
}

} // namespace wiggan
