// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/BoardRenderer.h"

#include "engine/basCreateLevel.h"

#include <QImage>
#include <QRegion>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <type_traits>

namespace wiggan {
namespace {

QImage solid(int size, QColor color, qreal ratio = 1.0) {
    QImage image(static_cast<int>(size * ratio), static_cast<int>(size * ratio),
                 QImage::Format_RGB32);
    image.fill(color);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Plain sprites of one colour each, so every painted pixel says which painter drew it.
SpriteSet plainSprites() {
    SpriteSet set;
    set.headR = solid(18, QColor(255, 0, 0));
    set.headL = solid(18, QColor(0, 255, 0));
    set.headT = solid(18, QColor(255, 255, 0));
    set.headB = solid(18, QColor(0, 255, 255));
    set.box = solid(18, QColor(0, 128, 0));
    set.mouse = solid(18, QColor(128, 128, 128));
    for (int k = 0; k < 4; ++k)
        set.mines[static_cast<std::size_t>(k)] = solid(16, QColor(16 << k, 1, 2));
    return set;
}

QImage surface() {
    return QImage(612, 360, QImage::Format_RGB32);
}

QRgb at(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}
QRgb rgb(int r, int g, int b) {
    return qRgb(r, g, b) & 0xFFFFFF;
}

// Every pixel of the 18 x 18 cell equals the colour.
void expectCell(const QImage& image, int column, int row, QRgb color) {
    for (int dx = 0; dx < 18; ++dx)
        for (int dy = 0; dy < 18; ++dy)
            ASSERT_EQ(at(image, column * 18 + dx, row * 18 + dy), color)
                << "cell " << column << "," << row << " pixel " << dx << "," << dy;
}

const QColor Blue(0, 0, 100);

// The renderer's picture table points into its own sprites, so it cannot be copied.
static_assert(!std::is_copy_constructible_v<BoardRenderer> &&
              !std::is_copy_assignable_v<BoardRenderer>);

// OR-ing a sprite onto the surface mixes each channel: pure red on (0, 0, 100) is (255, 0, 100).
TEST(BoardRendererTest, OrMixesSpriteWithBackground) {
    BoardRenderer renderer(plainSprites());
    Grid grid;
    grid(4, 7) = Cell::Head;
    QImage image = surface();
    renderer.DrawBoard(image, Blue, grid, Heading::Right);
    expectCell(image, 4, 7, rgb(255, 0, 100));
    expectCell(image, 5, 7, rgb(0, 0, 100));
}

// A board of empty cells is the background colour and nothing else.
TEST(BoardRendererTest, EmptyBoardIsBackground) {
    BoardRenderer renderer(plainSprites());
    QImage image = surface();
    image.fill(Qt::white);
    renderer.DrawBoard(image, QColor(70, 10, 70), Grid{}, Heading::Right);
    for (int x = 0; x < 612; x += 7)
        for (int y = 0; y < 360; y += 5)
            ASSERT_EQ(at(image, x, y), rgb(70, 10, 70));
}

// Codes from 2 to 9999 and above 10003 are body cells; negatives other than -1 stay unpainted;
// -1 is the mouse.
TEST(BoardRendererTest, CellCodesChooseTheirPainter) {
    const struct {
        std::int32_t code;
        QRgb color;
    } cases[] = {
        {2, rgb(0, 128, 100)},
        {9999, rgb(0, 128, 100)},
        {10004, rgb(0, 128, 100)},
        {std::numeric_limits<std::int32_t>::max(), rgb(0, 128, 100)},
        {-1, rgb(128, 128, 228)},
        {-2, rgb(0, 0, 100)},
        {std::numeric_limits<std::int32_t>::min(), rgb(0, 0, 100)},
        {0, rgb(0, 0, 100)},
    };
    BoardRenderer renderer(plainSprites());
    Grid grid;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        grid(static_cast<int>(i), 3) = cases[i].code;
    QImage image = surface();
    renderer.DrawBoard(image, Blue, grid, Heading::Right);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].code);
        expectCell(image, static_cast<int>(i), 3, cases[i].color);
    }
}

// The head is drawn with the sprite of the heading; any other heading leaves its cell
// unpainted while the rest of the board is painted.
TEST(BoardRendererTest, HeadFollowsTheHeading) {
    const struct {
        Heading heading;
        QRgb color;
    } cases[] = {
        {Heading::Right, rgb(255, 0, 0)},        {Heading::Left, rgb(0, 255, 0)},
        {Heading::Top, rgb(255, 255, 0)},        {Heading::Button, rgb(0, 255, 255)},
        {static_cast<Heading>(9), rgb(0, 0, 0)},
    };
    BoardRenderer renderer(plainSprites());
    Grid grid;
    grid(10, 10) = Cell::Head;
    grid(9, 10) = 3;
    for (const auto& c : cases) {
        QImage image = surface();
        renderer.DrawBoard(image, Qt::black, grid, c.heading);
        expectCell(image, 10, 10, c.color);
        expectCell(image, 9, 10, rgb(0, 128, 0));
    }
}

// A mine covers the top-left 16 x 16 pixels of its cell; the two right columns and two bottom
// rows keep the background, so neighbouring mines show a two-pixel gap.
TEST(BoardRendererTest, MinesAreSixteenPixelBlocksWithAGap) {
    BoardRenderer renderer(plainSprites());
    Grid grid;
    for (int k = 0; k < 4; ++k) {
        grid(2 * k, 0) = Cell::MineT1 + k;
        grid(2 * k + 1, 0) = Cell::MineT1 + k;
    }
    QImage image = surface();
    renderer.DrawBoard(image, Blue, grid, Heading::Right);
    for (int c = 0; c < 8; ++c) {
        const int k = c / 2;
        const QRgb mine = rgb(16 << k, 1, 102);
        for (int dx = 0; dx < 18; ++dx)
            for (int dy = 0; dy < 18; ++dy) {
                const QRgb expected = dx < 16 && dy < 16 ? mine : rgb(0, 0, 100);
                ASSERT_EQ(at(image, c * 18 + dx, dy), expected) << c << " " << dx << "," << dy;
            }
    }
}

// The loaded artwork has the sizes the painters rely on: cells of 18, mines halved to 16, the
// 36-pixel mouse halved to 18.
TEST(BoardRendererTest, LoadedSpritesHaveTheirPaintedSizes) {
    const SpriteSet set = SpriteSet::load(1.0);
    for (const QImage* image :
         {&set.headR, &set.headL, &set.headT, &set.headB, &set.box, &set.mouse})
        EXPECT_EQ(image->size(), QSize(18, 18));
    for (const QImage& mine : set.mines)
        EXPECT_EQ(mine.size(), QSize(16, 16));
    // Real art on a coloured board: the mine's gap columns and rows show the background.
    BoardRenderer renderer(set);
    Grid grid;
    for (int k = 0; k < 4; ++k)
        grid(k, 0) = Cell::MineT1 + k;
    QImage image = surface();
    renderer.DrawBoard(image, QColor(0, 80, 0), grid, Heading::Right);
    for (int k = 0; k < 4; ++k) {
        bool painted = false;
        for (int d = 0; d < 18; ++d) {
            for (int gap : {16, 17}) {
                EXPECT_EQ(at(image, k * 18 + gap, d), rgb(0, 80, 0));
                EXPECT_EQ(at(image, k * 18 + d, gap), rgb(0, 80, 0));
            }
            for (int e = 0; e < 16 && d < 16; ++e)
                painted = painted || at(image, k * 18 + d, e) != rgb(0, 80, 0);
        }
        EXPECT_TRUE(painted) << "mine " << k + 1 << " shows nothing";
    }
}

// Mice 1 to 10 fill the first row of the strip, 11 to 20 the second row 15 pixels down; the
// icon of a number goes where the tally's rule puts it and nowhere else.
TEST(BoardRendererTest, TallyIconPositions) {
    const struct {
        std::int32_t eaten;
        int x;
        int y;
    } cases[] = {{0, 0, 0}, {9, 162, 0}, {10, 0, 15}, {19, 162, 15}, {20, 180, 15}};
    BoardRenderer renderer(plainSprites());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eaten);
        EXPECT_EQ(BoardRenderer::tallyPosition(c.eaten), QPointF(c.x, c.y));
        QImage strip(180, 32, QImage::Format_RGB32);
        strip.fill(Qt::black);
        renderer.DrawEatenMouse(strip, c.eaten);
        for (int x = 0; x < 180; ++x)
            for (int y = 0; y < 32; ++y) {
                const bool inside = x >= c.x && x < c.x + 18 && y >= c.y && y < c.y + 18;
                ASSERT_EQ(at(strip, x, y), inside ? rgb(128, 128, 128) : rgb(0, 0, 0))
                    << x << "," << y;
            }
    }
}

// Ten 18-pixel icons fill the 180-pixel strip exactly; the overlapping rows of the two lines OR.
TEST(BoardRendererTest, TwentyIconsFillTheStrip) {
    SpriteSet set = plainSprites();
    set.mouse = solid(18, QColor(1, 2, 4));
    BoardRenderer renderer(set);
    QImage strip(180, 32, QImage::Format_RGB32);
    strip.fill(Qt::black);
    for (std::int32_t n = 0; n < 20; ++n)
        renderer.DrawEatenMouse(strip, n);
    for (int x = 0; x < 180; ++x)
        for (int y = 0; y < 32; ++y)
            ASSERT_EQ(at(strip, x, y), rgb(1, 2, 4)) << x << "," << y;
}

// At a device pixel ratio of 2 the board is painted from the artwork made for it, pixel for
// pixel, not from the small artwork blown up.
TEST(BoardRendererTest, DeviceRatioTwoUsesTheLargeArtwork) {
    const SpriteSet set = SpriteSet::load(2.0);
    EXPECT_EQ(set.headR.size(), QSize(36, 36));
    EXPECT_EQ(set.mines[0].size(), QSize(32, 32));
    const QImage large =
        QImage(QStringLiteral(":/sprites/imgHeadR@2x.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(large.size(), QSize(36, 36));

    BoardRenderer renderer(set);
    Grid grid;
    grid(5, 5) = Cell::Head;
    QImage image(1224, 720, QImage::Format_RGB32);
    image.setDevicePixelRatio(2.0);
    renderer.DrawBoard(image, Qt::black, grid, Heading::Right);
    for (int dx = 0; dx < 36; ++dx)
        for (int dy = 0; dy < 36; ++dy)
            ASSERT_EQ(at(image, 180 + dx, 180 + dy), large.pixel(dx, dy) & 0xFFFFFF)
                << dx << "," << dy;
}

QImage deviceSurface(qreal ratio) {
    QImage image(qRound(612 * ratio), qRound(360 * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

// The first line where two images' bytes differ, or -1.
int firstDifferentLine(const QImage& a, const QImage& b) {
    const auto bytes = static_cast<std::size_t>(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) != 0)
            return y;
    return -1;
}

// Every cell code the board can hold, each next to every other, so the OR-ing straight into the
// pixels must give the very bytes of the QPainter OR path: for every heading, every level's
// colour and white, at device pixel ratios 1, 1.5 and 2, from the real artwork.
TEST(BoardRendererTest, DirectPaintingEqualsThePainterOrPath) {
    const std::int32_t codes[] = {Cell::Empty,
                                  Cell::Mouse,
                                  Cell::Head,
                                  Cell::Neck,
                                  3,
                                  9999,
                                  Cell::MineT1,
                                  Cell::MineT2,
                                  Cell::MineT3,
                                  Cell::MineT4,
                                  10004,
                                  -2,
                                  std::numeric_limits<std::int32_t>::max(),
                                  std::numeric_limits<std::int32_t>::min()};
    Grid grid;
    for (int x = 0; x < Grid::Columns; ++x)
        for (int y = 0; y < Grid::Rows; ++y)
            grid(x, y) = codes[static_cast<std::size_t>(x * 3 + y * 5) % std::size(codes)];
    basCreateLevel levels;
    levels.CreateLevels();
    std::vector<QColor> colours{Qt::white};
    for (std::int32_t index = 0; index < basCreateLevel::LevelCount; ++index) {
        const Rgb colour = levels.GetLevel(index).BackColor;
        colours.emplace_back(colour.red, colour.green, colour.blue);
    }
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const BoardRenderer renderer(SpriteSet::load(ratio));
        for (const QColor& colour : colours)
            for (const Heading heading : {Heading::Right, Heading::Left, Heading::Top,
                                          Heading::Button, static_cast<Heading>(9)}) {
                SCOPED_TRACE(testing::Message()
                             << "ratio " << ratio << ", colour " << colour.name().toStdString()
                             << ", heading " << static_cast<int>(heading));
                QImage direct = deviceSurface(ratio);
                direct.fill(Qt::red);
                renderer.DrawBoard(direct, colour, grid, heading);
                QImage painted = deviceSurface(ratio);
                renderer.drawBoardWithPainter(painted, colour, grid, heading);
                ASSERT_EQ(firstDifferentLine(direct, painted), -1);
            }
    }
}

// Where the sprites do not meet the device pixels one to one (a ratio of 1.25 puts cells at
// fractional pixels), the board is painted by QPainter, which scales.
TEST(BoardRendererTest, FractionalRatioFallsBackToThePainter) {
    const BoardRenderer renderer(SpriteSet::load(1.25));
    Grid grid;
    grid(3, 3) = Cell::Head;
    grid(4, 3) = Cell::MineT2;
    QImage direct = deviceSurface(1.25);
    renderer.DrawBoard(direct, QColor(0, 0, 100), grid, Heading::Left);
    QImage painted = deviceSurface(1.25);
    renderer.drawBoardWithPainter(painted, QColor(0, 0, 100), grid, Heading::Left);
    EXPECT_EQ(firstDifferentLine(direct, painted), -1);
}

// The changed cells cover every pixel that differs between two boards (a body cell that only
// aged is the same picture and need not be sent), on random boards with a few cells changed
// and now and then a new heading.
TEST(BoardRendererTest, ChangedCellsCoverEveryChangedPixel) {
    const std::int32_t codes[] = {Cell::Empty, Cell::Empty, Cell::Empty,  Cell::Mouse,  Cell::Head,
                                  2,           7,           Cell::MineT1, Cell::MineT4, -3};
    const Heading headings[] = {Heading::Right, Heading::Left, Heading::Top, Heading::Button};
    const BoardRenderer renderer(SpriteSet::load(1.0));
    std::mt19937 draw(7);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        Grid before;
        for (int x = 0; x < Grid::Columns; ++x)
            for (int y = 0; y < Grid::Rows; ++y)
                before(x, y) = codes[draw() % std::size(codes)];
        Grid after = before;
        for (int k = 0; k < 4; ++k)
            after(static_cast<int>(draw() % Grid::Columns), static_cast<int>(draw() % Grid::Rows)) =
                codes[draw() % std::size(codes)];
        // Ageing changes the code, not the picture.
        after(0, 0) = before(0, 0) > 1 && before(0, 0) < 10 ? before(0, 0) + 1 : after(0, 0);
        const Heading from = headings[draw() % 4];
        const Heading to = round % 3 == 0 ? headings[draw() % 4] : from;

        const QRegion changed = BoardRenderer::changedCells(BoardRenderer::pictureOf(before, from),
                                                            BoardRenderer::pictureOf(after, to));
        QImage old = surface();
        renderer.DrawBoard(old, Blue, before, from);
        QImage now = surface();
        renderer.DrawBoard(now, Blue, after, to);
        for (int x = 0; x < 612; ++x)
            for (int y = 0; y < 360; ++y)
                if (old.pixel(x, y) != now.pixel(x, y)) {
                    ASSERT_TRUE(changed.contains(QPoint(x, y))) << "pixel " << x << "," << y;
                }
        // Whole cells only, and only those whose picture changed.
        for (int c = 0; c < Grid::Columns; ++c)
            for (int r = 0; r < Grid::Rows; ++r) {
                const bool differs = BoardRenderer::pictureOf(before(c, r), from) !=
                                     BoardRenderer::pictureOf(after(c, r), to);
                ASSERT_EQ(changed.intersected(QRect(c * 18, r * 18, 18, 18)),
                          differs ? QRegion(c * 18, r * 18, 18, 18) : QRegion())
                    << "cell " << c << "," << r;
            }
    }
}

} // namespace
} // namespace wiggan
