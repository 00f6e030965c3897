// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Paints the board and the tally of eaten mice. Every sprite is OR-ed onto its surface, so the
// sprites' black surround lets the background show and their colours mix with it.
#pragma once

#include "engine/types.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <array>
#include <cstdint>

class QPainter;

namespace wiggan {

// The sprites, each already at the device size of what it paints: a cell (18 x 18 logical
// pixels) for heads, body and mouse, the top-left 16 x 16 of a cell for mines.
struct SpriteSet {
    QImage headR, headL, headT, headB, box, mouse;
    std::array<QImage, 4> mines;

    // Loads the artwork made for the given device pixel ratio (1 or 2 are drawn; others scale).
    static SpriteSet load(qreal devicePixelRatio);
};

class BoardRenderer {
public:
    static constexpr int CellSize = 18;
    static constexpr int SurfaceWidth = Grid::Columns * CellSize; // 612
    static constexpr int SurfaceHeight = Grid::Rows * CellSize;   // 360
    static constexpr int StripWidth = 180;
    static constexpr int StripHeight = 32;

    explicit BoardRenderer(SpriteSet sprites) : sprites_(std::move(sprites)) {}

    // The play-surface rectangle of a cell, in logical pixels.
    static QRectF cellRect(int column, int row) {
        return {column * double(CellSize), row * double(CellSize), double(CellSize),
                double(CellSize)};
    }
    // Where the icon of mouse number n (counted from 0) goes in the tally strip.
    static QPointF tallyPosition(std::int32_t n) {
        return n > 9 ? QPointF(CellSize * (n - 10.0), 15) : QPointF(CellSize * double(n), 0);
    }

    // Clears the surface to the level's colour and paints every cell, column by column.
    void DrawBoard(QImage& surface, const QColor& background, const Grid& grid,
                   Heading heading) const;
    // Adds the icon of the next mouse to the strip and counts it.
    void DrawEatenMouse(QImage& strip, std::int32_t& MiceEaten) const;

    const SpriteSet& sprites() const { return sprites_; }

private:
    void PaintHead(QPainter& painter, float x, float y, Heading heading) const;
    void PaintBody(QPainter& painter, float x, float y) const;
    void PaintMouse(QPainter& painter, float x, float y) const;
    void PaintMine(QPainter& painter, float x, float y, int kind) const;
    static void paintSprite(QPainter& painter, float x, float y, const QImage& sprite,
                            double logicalSize);

    SpriteSet sprites_;
};

} // namespace wiggan
