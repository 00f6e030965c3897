// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/BoardRenderer.h"

#include <QPainter>
#include <QString>

#include <cmath>

namespace wiggan {

namespace {

// Loads ":/sprites/<name>.png", or its "@2x" variant for high-density screens, and scales it
// once to the device pixels it covers, so a tick only copies pixels.
QImage loadSprite(const char* name, int logicalSize, qreal ratio) {
    const QString base = QStringLiteral(":/sprites/%1").arg(QLatin1String(name));
    QImage image;
    if (ratio > 1.0)
        image.load(base + QStringLiteral("@2x.png"));
    if (image.isNull())
        image.load(base + QStringLiteral(".png"));
    if (image.isNull()) {
        // A missing picture paints nothing: black is what OR-ing leaves unchanged.
        image = QImage(logicalSize, logicalSize, QImage::Format_RGB32);
        image.fill(Qt::black);
    }
    const int device = static_cast<int>(std::lround(logicalSize * ratio));
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.width() != device || image.height() != device)
        image = image.scaled(device, device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    return image;
}

constexpr int MineSize = 16; // a 32 x 32 mine halved; the cell keeps a 2-pixel gap

} // namespace

SpriteSet SpriteSet::load(qreal ratio) {
    const int cell = BoardRenderer::CellSize;
    SpriteSet set;
    set.headR = loadSprite("imgHeadR", cell, ratio);
    set.headL = loadSprite("imgHeadL", cell, ratio);
    set.headT = loadSprite("imgHeadT", cell, ratio);
    set.headB = loadSprite("imgHeadB", cell, ratio);
    set.box = loadSprite("imgBox", cell, ratio);
    set.mouse = loadSprite("imgMouse", cell, ratio);
    set.mines[0] = loadSprite("imgMineT1", MineSize, ratio);
    set.mines[1] = loadSprite("imgMineT2", MineSize, ratio);
    set.mines[2] = loadSprite("imgMineT3", MineSize, ratio);
    set.mines[3] = loadSprite("imgMineT4", MineSize, ratio);
    return set;
}

void BoardRenderer::paintSprite(QPainter& painter, float x, float y, const QImage& sprite,
                                double logicalSize) {
    painter.drawImage(QRectF(x, y, logicalSize, logicalSize), sprite);
}

void BoardRenderer::PaintHead(QPainter& painter, float x, float y, Heading heading) const {
    const QImage* sprite = nullptr;
    switch (heading) {
    case Heading::Right:
        sprite = &sprites_.headR;
        break;
    case Heading::Left:
        sprite = &sprites_.headL;
        break;
    case Heading::Top:
        sprite = &sprites_.headT;
        break;
    case Heading::Button:
        sprite = &sprites_.headB;
        break;
    }
    // Any other heading paints nothing.
    if (sprite)
        paintSprite(painter, x, y, *sprite, CellSize);
}

void BoardRenderer::PaintBody(QPainter& painter, float x, float y) const {
    paintSprite(painter, x, y, sprites_.box, CellSize);
}

void BoardRenderer::PaintMouse(QPainter& painter, float x, float y) const {
    paintSprite(painter, x, y, sprites_.mouse, CellSize);
}

void BoardRenderer::PaintMine(QPainter& painter, float x, float y, int kind) const {
    paintSprite(painter, x, y, sprites_.mines[static_cast<std::size_t>(kind)], MineSize);
}

void BoardRenderer::DrawBoard(QImage& surface, const QColor& background, const Grid& grid,
                              Heading heading) const {
    surface.fill(background);
    QPainter painter(&surface);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    for (int c = 0; c < Grid::Columns; ++c)
        for (int r = 0; r < Grid::Rows; ++r) {
            const std::int32_t code = grid(c, r);
            const QRectF cell = cellRect(c, r);
            const auto x = static_cast<float>(cell.x());
            const auto y = static_cast<float>(cell.y());
            if (Cell::isMine(code))
                PaintMine(painter, x, y, code - Cell::MineT1);
            else if (code == Cell::Head)
                PaintHead(painter, x, y, heading);
            else if (code > 0)
                PaintBody(painter, x, y);
            else if (code == Cell::Mouse)
                PaintMouse(painter, x, y);
        }
}

void BoardRenderer::DrawEatenMouse(QImage& strip, std::int32_t& MiceEaten) const {
    // Icons past the twentieth lie right of the strip; only the count still matters.
    if (MiceEaten <= 20) {
        QPainter painter(&strip);
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        const QPointF at = tallyPosition(MiceEaten);
        paintSprite(painter, static_cast<float>(at.x()), static_cast<float>(at.y()), sprites_.mouse,
                    CellSize);
    }
    ++MiceEaten;
}

} // namespace wiggan
