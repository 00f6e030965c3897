// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Paints the board and the tally of eaten mice. Every sprite is OR-ed onto its surface, so the
// sprites' black surround lets the background show and their colours mix with it.
#pragma once

#include "engine/Types.h"

#include <QColor>
#include <QImage>
#include <QRectF>

#include <array>
#include <cstdint>
#include <utility>

class QPainter;
class QRegion;

namespace wiggan {

// The sprites, each already at the device size of what it paints: a cell (18 x 18 logical
// pixels) for heads, body and mouse, the top-left 16 x 16 of a cell for mines.
struct SpriteSet {
    QImage headR, headL, headT, headB, box, mouse;
    std::array<QImage, 4> mines;

    // Loads the artwork made for the given device pixel ratio (1 or 2 are drawn; others scale).
    static SpriteSet load(qreal devicePixelRatio);
};

// What a cell shows. Cells with the same picture look the same whatever their code, so a body
// cell that only grew older needs no new pixels on the screen.
enum class CellPicture : std::uint8_t {
    None,
    HeadRight,
    HeadLeft,
    HeadTop,
    HeadButton,
    Body,
    Mouse,
    MineT1,
    MineT2,
    MineT3,
    MineT4,
};

// The picture of every cell, in the board's own order.
using BoardPicture = std::array<CellPicture, Grid::Cells>;

class BoardRenderer {
public:
    static constexpr int CellSize = 18;
    static constexpr int SurfaceWidth = Grid::Columns * CellSize; // 612
    static constexpr int SurfaceHeight = Grid::Rows * CellSize;   // 360
    static constexpr int StripWidth = 180;
    static constexpr int StripHeight = 32;

    explicit BoardRenderer(SpriteSet sprites);
    // The picture table points into the renderer's own sprites, so a copy would point into
    // the original.
    BoardRenderer(const BoardRenderer&) = delete;
    BoardRenderer& operator=(const BoardRenderer&) = delete;

    // The play-surface rectangle of a cell, in logical pixels.
    static QRectF cellRect(int column, int row) {
        return {column * double(CellSize), row * double(CellSize), double(CellSize),
                double(CellSize)};
    }
    // The tally's rule: where the icon of mouse number n (counted from 0) goes in the strip.
    // Mice 1 to 10 fill the first row, 11 to 20 a second row 15 pixels down.
    static QPointF tallyPosition(std::int32_t n) {
        return n > 9 ? QPointF(CellSize * (n - 10.0), 15) : QPointF(CellSize * double(n), 0);
    }

    // The first rule that fits: a mine, the head (by heading; none for any other heading), any
    // other positive code a body cell, -1 the mouse, everything else nothing.
    static CellPicture pictureOf(std::int32_t code, Heading heading);
    static BoardPicture pictureOf(const Grid& grid, Heading heading);
    // The play-surface area, in logical pixels, of the cells whose picture differs.
    static QRegion changedCells(const BoardPicture& before, const BoardPicture& after);

    // Clears the surface to the level's colour and paints every cell. Where the sprites match
    // the surface's device pixels one to one, the sprites are OR-ed straight into its pixels
    // and the background filled in the same pass; otherwise it paints with QPainter.
    void DrawBoard(QImage& surface, const QColor& background, const Grid& grid,
                   Heading heading) const;
    // The same, with the board's picture (pictureOf(grid, heading)) already at hand.
    void DrawBoard(QImage& surface, const QColor& background, const Grid& grid, Heading heading,
                   const BoardPicture& picture) const;
    // The same picture with a QPainter and the OR raster operation, column by column.
    void drawBoardWithPainter(QImage& surface, const QColor& background, const Grid& grid,
                              Heading heading) const;
    // Paints the icon of mouse number n (counted from 0) into the strip; the game counts.
    void DrawEatenMouse(QImage& strip, std::int32_t n) const;

    const SpriteSet& sprites() const { return sprites_; }
    // Sprites for another device pixel ratio; the pointers by picture keep pointing into them.
    void setSprites(SpriteSet sprites) { sprites_ = std::move(sprites); }

private:
    // A picture's sprite and the logical size it is painted at, from the cell's top-left corner.
    struct PictureSprite {
        const QImage* image = nullptr;
        int logicalSize = 0;
    };

    void paintPicture(QPainter& painter, float x, float y, CellPicture picture) const;
    static void paintSprite(QPainter& painter, float x, float y, const QImage& sprite,
                            double logicalSize);
    // The device size of a cell and of a mine when the surface can take the OR-ing straight
    // into its pixels, else 0.
    int directCellSize(const QImage& surface) const;
    void orBoard(QImage& surface, QRgb background, const BoardPicture& picture, int cell) const;

    SpriteSet sprites_;
    // What each picture paints, by CellPicture; no image for None. Both ways of painting the
    // board use it.
    std::array<PictureSprite, 11> spriteOf_{};
};

} // namespace wiggan
