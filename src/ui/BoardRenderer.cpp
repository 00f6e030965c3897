// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/BoardRenderer.h"

#include <QPainter>
#include <QRegion>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace wiggan {

namespace {

// Loads ":/sprites/<name>.png", or its "@2x" variant for high-density screens, and scales it
// once to the device pixels it covers, so a tick only copies pixels.
QImage loadSprite(const char* name, int logicalSize, qreal ratio) {
    const QString base = QStringLiteral(":/sprites/%1").arg(QLatin1String(name));
    QImage image;
    // A failed load leaves the image null, so a missing "@2x" picture falls through to the plain
    // one below.
    if (ratio > 1.0)
        image.load(base + QStringLiteral("@2x.png"));
    if (image.isNull())
        image.load(base + QStringLiteral(".png"));
    if (image.isNull()) {
        // A missing picture paints nothing: black is what OR-ing leaves unchanged.
        image = QImage(logicalSize, logicalSize, QImage::Format_RGB32);
        image.fill(Qt::black);
    }
    // Rounded to whole pixels: 18 logical pixels at ratio 1.5 are 27, at 1.25 they are 22.5 and
    // become 23.
    const int device = static_cast<int>(std::lround(logicalSize * ratio));
    // directCellSize accepts only this format, and orLine reads the sprite as 32-bit pixels.
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.width() != device || image.height() != device)
        image = image.scaled(device, device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    return image;
}

constexpr int MineSize = 16; // a 32 x 32 mine halved; the cell keeps a 2-pixel gap

// Four pixels at a time: a line of a cell is only 16 to 36 pixels, too short and too varied for
// the compiler to vectorise on its own.
using Pixels4 = QRgb __attribute__((vector_size(16)));

// Writes background OR sprite for `count` pixels. The copies through memcpy allow addresses that
// are not 16-byte aligned, and the second loop takes the rest: 18 pixels are four groups of four
// and two single ones.
inline void orLine(QRgb* to, const QRgb* from, QRgb background, int count) {
    const Pixels4 fill = {background, background, background, background};
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        Pixels4 pixels;
        std::memcpy(&pixels, from + i, sizeof pixels);
        pixels |= fill;
        std::memcpy(to + i, &pixels, sizeof pixels);
    }
    for (; i < count; ++i)
        to[i] = background | from[i];
}

// The counterpart of orLine where no sprite lies. The 2-pixel gap beside a 16-pixel mine is too
// short for the first loop and is written by the second alone.
inline void fillLine(QRgb* to, QRgb background, int count) {
    const Pixels4 fill = {background, background, background, background};
    int i = 0;
    for (; i + 4 <= count; i += 4)
        std::memcpy(to + i, &fill, sizeof fill);
    for (; i < count; ++i)
        to[i] = background;
}

} // namespace

// The table takes the addresses of the members of sprites_, which is already filled when the body
// runs, and not those of the emptied parameter. setSprites assigns to the same members, so the
// addresses stay good. None gets no entry and keeps its null image.
BoardRenderer::BoardRenderer(SpriteSet sprites) : sprites_(std::move(sprites)) {
    const auto set = [this](CellPicture picture, const QImage& image, int logicalSize) {
        spriteOf_[static_cast<std::size_t>(picture)] = {&image, logicalSize};
    };
    set(CellPicture::HeadRight, sprites_.headR, CellSize);
    set(CellPicture::HeadLeft, sprites_.headL, CellSize);
    set(CellPicture::HeadTop, sprites_.headT, CellSize);
    set(CellPicture::HeadButton, sprites_.headB, CellSize);
    set(CellPicture::Body, sprites_.box, CellSize);
    set(CellPicture::Mouse, sprites_.mouse, CellSize);
    set(CellPicture::MineT1, sprites_.mines[0], MineSize);
    set(CellPicture::MineT2, sprites_.mines[1], MineSize);
    set(CellPicture::MineT3, sprites_.mines[2], MineSize);
    set(CellPicture::MineT4, sprites_.mines[3], MineSize);
}

// The logical size given for each sprite here has to agree with the one the constructor enters in
// the table, because directCellSize compares the loaded widths with sizes derived from that table.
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

// The rectangle is in logical pixels and the whole sprite is fitted into it. The OR mode is not
// set here: the caller must have set it on the painter.
void BoardRenderer::paintSprite(QPainter& painter, float x, float y, const QImage& sprite,
                                double logicalSize) {
    painter.drawImage(QRectF(x, y, logicalSize, logicalSize), sprite);
}

void BoardRenderer::paintPicture(QPainter& painter, float x, float y, CellPicture picture) const {
    const PictureSprite& sprite = spriteOf_[static_cast<std::size_t>(picture)];
    if (sprite.image)
        paintSprite(painter, x, y, *sprite.image, sprite.logicalSize);
}

namespace {

CellPicture headPicture(Heading heading) {
    switch (heading) {
    case Heading::Right:
        return CellPicture::HeadRight;
    case Heading::Left:
        return CellPicture::HeadLeft;
    case Heading::Top:
        return CellPicture::HeadTop;
    case Heading::Button:
        return CellPicture::HeadButton;
    }
    // Reached only by a heading outside the four; the head's cell then shows bare background.
    return CellPicture::None;
}

// The rule of pictureOf with the head's picture already chosen, so a whole board asks for the
// heading once.
inline CellPicture pictureWithHead(std::int32_t code, CellPicture head) {
    // Mines and the head are tested before the general rule for positive codes, which would
    // otherwise claim any of them that is positive. The sum needs the four mine pictures to stay
    // consecutive in CellPicture: a mine code one above Cell::MineT1 gives MineT2.
    if (Cell::isMine(code))
        return static_cast<CellPicture>(static_cast<int>(CellPicture::MineT1) + code -
                                        Cell::MineT1);
    if (code == Cell::Head)
        return head;
    if (code > 0)
        return CellPicture::Body;
    return code == Cell::Mouse ? CellPicture::Mouse : CellPicture::None;
}

} // namespace

CellPicture BoardRenderer::pictureOf(std::int32_t code, Heading heading) {
    return pictureWithHead(code, headPicture(heading));
}

// The cells are stored by Grid::index, the order in which changedCells and orBoard read them back.
BoardPicture BoardRenderer::pictureOf(const Grid& grid, Heading heading) {
    const CellPicture head = headPicture(heading);
    BoardPicture picture;
    for (int c = 0; c < Grid::Columns; ++c)
        for (int r = 0; r < Grid::Rows; ++r)
            picture[Grid::index(c, r)] = pictureWithHead(grid(c, r), head);
    return picture;
}

QRegion BoardRenderer::changedCells(const BoardPicture& before, const BoardPicture& after) {
    // Eight cells at a time: a tick changes two to four of the 680.
    constexpr std::size_t Word = sizeof(std::uint64_t);
    // One byte per picture lets eight be compared as one word, and the even division (680 / 8 = 85
    // words) keeps the last copy from reading past the array.
    static_assert(sizeof(CellPicture) == 1 && Grid::Cells % Word == 0);
    QRegion changed;
    for (std::size_t w = 0; w < Grid::Cells; w += Word) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        // Copied rather than cast, since a byte array need not be aligned for a 64-bit read. Byte
        // order does not matter, as the words are only tested for equality.
        std::memcpy(&a, before.data() + w, Word);
        std::memcpy(&b, after.data() + w, Word);
        if (a == b)
            continue;
        for (std::size_t i = w; i < w + Word; ++i)
            if (before[i] != after[i]) {
                // Undoes the column-by-column index: with 20 rows, cell 47 is column 2, row 7, and
                // its rectangle starts at (36, 126).
                const int c = static_cast<int>(i) / Grid::Rows;
                const int r = static_cast<int>(i) % Grid::Rows;
                changed += QRect(c * CellSize, r * CellSize, CellSize, CellSize);
            }
    }
    return changed;
}

void BoardRenderer::drawBoardWithPainter(QImage& surface, const QColor& background,
                                         const Grid& grid, Heading heading) const {
    // The fill has to come first: OR-ing needs the background already in place, and old pixels
    // left there would mix into the new picture.
    surface.fill(background);
    QPainter painter(&surface);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    for (int c = 0; c < Grid::Columns; ++c)
        for (int r = 0; r < Grid::Rows; ++r) {
            const QRectF cell = cellRect(c, r);
            paintPicture(painter, static_cast<float>(cell.x()), static_cast<float>(cell.y()),
                         pictureOf(grid(c, r), heading));
        }
}

// Checks every condition that orBoard relies on, as that one writes raw pixels without checking
// anything itself.
int BoardRenderer::directCellSize(const QImage& surface) const {
    // QPainter copies a sprite one to one only when its device rectangle has whole-pixel corners
    // and the sprite's own size; anything else it scales, and so must we.
    const qreal ratio = surface.devicePixelRatio();
    const qreal cell = CellSize * ratio;
    const qreal mine = MineSize * ratio;
    const int cellPixels = static_cast<int>(std::lround(cell));
    const int minePixels = static_cast<int>(std::lround(mine));
    // At ratio 1.5 a cell is 27 and a mine 24 pixels, so the direct way is open for a surface of
    // 918 x 540. At 1.25 a cell would be 22.5 pixels, and the result is 0.
    if (cell != cellPixels || mine != minePixels || surface.format() != QImage::Format_RGB32 ||
        surface.width() != Grid::Columns * cellPixels ||
        surface.height() != Grid::Rows * cellPixels)
        return 0;
    // Starts behind None, whose image pointer is null. Sprites loaded for another ratio than the
    // surface's have the wrong size and send the drawing to QPainter.
    for (std::size_t k = 1; k < spriteOf_.size(); ++k) {
        const PictureSprite& sprite = spriteOf_[k];
        const int size = sprite.logicalSize == MineSize ? minePixels : cellPixels;
        if (sprite.image->format() != QImage::Format_RGB32 || sprite.image->width() != size ||
            sprite.image->height() != size)
            return 0;
    }
    return cellPixels;
}

namespace {

// A cell's sprite as raw memory, with the stride in bytes and the size in pixels. The default size
// 0 stands for an empty cell: every line then counts as below the sprite, and the null pointer is
// never read.
struct Source {
    const uchar* bits = nullptr;
    qsizetype stride = 0;
    int size = 0;
};

// One line of a row of cells. With the sizes known when compiling (the common device pixel
// ratios), the short per-cell loops unroll into a few vector operations.
template <int CellPixels, int MinePixels>
void orRowLine(QRgb* line, const std::array<Source, Grid::Columns>& row, int dy, QRgb background,
               int cell, int mine) {
    // Overwriting the arguments with the template's constants is what makes the loop lengths
    // known; the <0, 0> version keeps the sizes passed in.
    if constexpr (CellPixels > 0) {
        cell = CellPixels;
        mine = MinePixels;
    }
    for (const Source& source : row) {
        if (dy >= source.size) {
            fillLine(line, background, cell);
        } else {
            // The stride counts bytes, so it is added before the cast to pixels.
            const auto* from = reinterpret_cast<const QRgb*>(source.bits + dy * source.stride);
            if (source.size == cell) {
                orLine(line, from, background, cell);
            } else {
                orLine(line, from, background, mine);
                fillLine(line + mine, background, cell - mine);
            }
        }
        line += cell;
    }
}

} // namespace

// Writes every pixel of the surface exactly once, so nothing has to be cleared beforehand. `cell`
// must be a nonzero result of directCellSize for this surface.
void BoardRenderer::orBoard(QImage& surface, QRgb background, const BoardPicture& picture,
                            int cell) const {
    uchar* const bits = surface.bits();
    const qsizetype stride = surface.bytesPerLine();
    // The division leaves no remainder for the cell sizes directCellSize lets through: 27 * 16 /
    // 18 = 24.
    const int mine = cell * MineSize / CellSize;
    auto* orLineOfRow = &orRowLine<0, 0>;
    // Cell sizes 18, 27 and 36 belong to the ratios 1, 1.5 and 2; others use the general version,
    // with the same result.
    if (cell == 18)
        orLineOfRow = &orRowLine<18, 16>;
    else if (cell == 27)
        orLineOfRow = &orRowLine<27, 24>;
    else if (cell == 36)
        orLineOfRow = &orRowLine<36, 32>;
    // Reused for each row of cells: the column loop replaces all entries before a line is drawn,
    // so nothing carries over from the row above.
    std::array<Source, Grid::Columns> row{};
    for (int r = 0; r < Grid::Rows; ++r) {
        for (int c = 0; c < Grid::Columns; ++c) {
            const QImage* sprite =
                spriteOf_[static_cast<std::size_t>(picture[Grid::index(c, r)])].image;
            row[static_cast<std::size_t>(c)] =
                sprite ? Source{sprite->constBits(), sprite->bytesPerLine(), sprite->width()}
                       : Source{};
        }
        // Line by line through the row of cells, so the surface is written in memory order.
        for (int dy = 0; dy < cell; ++dy)
            orLineOfRow(reinterpret_cast<QRgb*>(bits + (r * cell + dy) * stride), row, dy,
                        background, cell, mine);
    }
}

void BoardRenderer::DrawBoard(QImage& surface, const QColor& background, const Grid& grid,
                              Heading heading) const {
    DrawBoard(surface, background, grid, heading, pictureOf(grid, heading));
}

// `picture` must belong to this grid and heading: the QPainter way ignores it and works the
// pictures out again, so a stale one would show only where the direct way is taken.
void BoardRenderer::DrawBoard(QImage& surface, const QColor& background, const Grid& grid,
                              Heading heading, const BoardPicture& picture) const {
    const int cell = directCellSize(surface);
    if (cell == 0) {
        drawBoardWithPainter(surface, background, grid, heading);
        return;
    }
    // The opaque pixel that QImage::fill stores for the colour on this format.
    orBoard(surface, background.rgb(), picture, cell);
}

// The strip is not cleared, so earlier icons stay and it must already hold its background. Mouse
// 12 lands at (36, 15); the second row starts 3 pixels inside the 18-pixel icons above it, and
// OR-ing keeps both visible there.
void BoardRenderer::DrawEatenMouse(QImage& strip, std::int32_t n) const {
    QPainter painter(&strip);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    const QPointF at = tallyPosition(n);
    paintSprite(painter, static_cast<float>(at.x()), static_cast<float>(at.y()), sprites_.mouse,
                CellSize);
}

} // namespace wiggan
