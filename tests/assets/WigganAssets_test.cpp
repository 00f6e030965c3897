// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks the artwork compiled into wiggan_assets: every picture is there at
// its exact size with its @2x twin, sprites are opaque with the black surround
// that OR-painting needs, and the figures stay readable on every level colour.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSet>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Kind { ProgramIcon, ButtonIcon, Sprite, Trophy, Credits };

struct Picture {
    const char* path; // resource path of the 1x picture
    int width;
    int height;
    Kind kind;
};

const std::vector<Picture>& allPictures() {
    static const std::vector<Picture> pictures{
        {":/icons/wiggan.png", 32, 32, Kind::ProgramIcon},
        {":/icons/wiggan16.png", 16, 16, Kind::ProgramIcon},
        {":/icons/cmdRestartLevel.png", 32, 32, Kind::ButtonIcon},
        {":/icons/cmdHighScores.png", 32, 32, Kind::ButtonIcon},
        {":/icons/cmdOption.png", 32, 32, Kind::ButtonIcon},
        {":/icons/cmdAbout.png", 32, 32, Kind::ButtonIcon},
        {":/icons/cmdExit.png", 32, 32, Kind::ButtonIcon},
        {":/sprites/imgHeadR.png", 18, 18, Kind::Sprite},
        {":/sprites/imgHeadL.png", 18, 18, Kind::Sprite},
        {":/sprites/imgHeadT.png", 18, 18, Kind::Sprite},
        {":/sprites/imgHeadB.png", 18, 18, Kind::Sprite},
        {":/sprites/imgBox.png", 18, 18, Kind::Sprite},
        {":/sprites/imgMouse.png", 36, 36, Kind::Sprite},
        {":/sprites/imgMineT1.png", 32, 32, Kind::Sprite},
        {":/sprites/imgMineT2.png", 32, 32, Kind::Sprite},
        {":/sprites/imgMineT3.png", 32, 32, Kind::Sprite},
        {":/sprites/imgMineT4.png", 32, 32, Kind::Sprite},
        {":/trophies/gold.png", 76, 125, Kind::Trophy},
        {":/trophies/silver.png", 76, 125, Kind::Trophy},
        {":/trophies/bronze.png", 76, 125, Kind::Trophy},
        {":/credits/credits.png", 260, 411, Kind::Credits},
    };
    return pictures;
}

constexpr std::array<QRgb, 8> LevelColours{qRgb(0, 0, 0),    qRgb(10, 10, 125), qRgb(0, 0, 100),
                                           qRgb(0, 80, 0),   qRgb(70, 0, 0),    qRgb(0, 0, 0),
                                           qRgb(70, 70, 70), qRgb(70, 10, 70)};

QString twinPath(const QString& path) {
    QString twin = path;
    twin.insert(twin.size() - 4, QStringLiteral("@2x"));
    return twin;
}

QImage loadArgb(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

bool isBlack(QRgb p) {
    return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0;
}

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// "imgHeadR" for ":/sprites/imgHeadR.png".
std::string baseName(const char* path) {
    std::string name = path;
    name = name.substr(name.find_last_of('/') + 1);
    return name.substr(0, name.size() - 4);
}

std::string nameOf(const testing::TestParamInfo<Picture>& info) {
    return baseName(info.param.path);
}

void PrintTo(const Picture& pic, std::ostream* os) {
    *os << pic.path;
}

std::vector<Picture> orPainted() {
    std::vector<Picture> out;
    for (const Picture& pic : allPictures())
        if (pic.kind != Kind::ProgramIcon && pic.kind != Kind::ButtonIcon)
            out.push_back(pic);
    return out;
}

// ---------------------------------------------------------------------------
// Every picture

class EveryPicture : public testing::TestWithParam<Picture> {};

TEST_P(EveryPicture, IsInTheResourceAtItsExactSizeWithItsTwin) {
    // Each picture and its @2x twin are found in the linked resource at exactly their size and
    // double size.
    const Picture& pic = GetParam();
    ASSERT_TRUE(QFile::exists(pic.path)) << pic.path;
    const QImage one(pic.path);
    ASSERT_FALSE(one.isNull()) << pic.path;
    EXPECT_EQ(one.size(), QSize(pic.width, pic.height)) << pic.path;

    const QString twin = twinPath(pic.path);
    ASSERT_TRUE(QFile::exists(twin)) << qPrintable(twin);
    const QImage two(twin);
    ASSERT_FALSE(two.isNull()) << qPrintable(twin);
    EXPECT_EQ(two.size(), QSize(2 * pic.width, 2 * pic.height)) << qPrintable(twin);
}

class OrPaintedPicture : public testing::TestWithParam<Picture> {};

TEST_P(OrPaintedPicture, IsOpaque) {
    // Sprites, trophies and the credits picture have no transparency at either scale, since
    // OR-painting ignores alpha.
    const Picture& pic = GetParam();
    for (const QString& path : {QString(pic.path), twinPath(pic.path)}) {
        const QImage img = loadArgb(path);
        ASSERT_FALSE(img.isNull());
        int seeThrough = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                seeThrough += qAlpha(img.pixel(x, y)) != 255;
        EXPECT_EQ(seeThrough, 0) << qPrintable(path);
    }
}

TEST_P(EveryPicture, TwinIsDrawnAtItsOwnResolutionNotUpscaled) {
    // The @2x twin holds detail of its own: many of its 2 x 2 blocks are not one flat colour.
    const Picture& pic = GetParam();
    const QImage two = loadArgb(twinPath(pic.path));
    ASSERT_FALSE(two.isNull());
    int drawn = 0, detailed = 0;
    for (int y = 0; y + 1 < two.height(); y += 2) {
        for (int x = 0; x + 1 < two.width(); x += 2) {
            const QRgb a = two.pixel(x, y);
            const std::array<QRgb, 3> others{two.pixel(x + 1, y), two.pixel(x, y + 1),
                                             two.pixel(x + 1, y + 1)};
            if (qAlpha(a) == 0 && isBlack(a))
                continue;
            ++drawn;
            detailed += std::any_of(others.begin(), others.end(), [a](QRgb b) { return b != a; });
        }
    }
    ASSERT_GT(drawn, 0);
    EXPECT_GT(detailed * 10, drawn) << pic.path << ": " << detailed << " of " << drawn;
}

INSTANTIATE_TEST_SUITE_P(Artwork, EveryPicture, testing::ValuesIn(allPictures()), nameOf);
INSTANTIATE_TEST_SUITE_P(Artwork, OrPaintedPicture, testing::ValuesIn(orPainted()), nameOf);

TEST(ResourceFolders, HoldExactlyTheGamesPictures) {
    // The resource folders hold the listed pictures and their twins, nothing missing and nothing
    // stray.
    QSet<QString> expected, found;
    for (const Picture& pic : allPictures()) {
        expected.insert(pic.path);
        expected.insert(twinPath(pic.path));
    }
    for (const char* folder : {":/icons", ":/sprites", ":/trophies", ":/credits"}) {
        const QDir dir(folder);
        ASSERT_TRUE(dir.exists()) << folder;
        for (const QString& name : dir.entryList(QDir::Files))
            found.insert(QString(folder) + "/" + name);
    }
    EXPECT_EQ(found, expected);
}

// ---------------------------------------------------------------------------
// Sprites: the black surround

enum Side { Left = 1, Right = 2, Top = 4, Bottom = 8 };

struct SpriteEdges {
    const char* path;
    int size;      // width and height at 1x
    int ring;      // width of the black ring at 1x on its closed sides
    int openSides; // sides where the figure reaches the edge to join a neighbour
};

const std::vector<SpriteEdges>& spriteEdges() {
    static const std::vector<SpriteEdges> sprites{
        {":/sprites/imgHeadR.png", 18, 1, Left},
        {":/sprites/imgHeadL.png", 18, 1, Right},
        {":/sprites/imgHeadT.png", 18, 1, Bottom},
        {":/sprites/imgHeadB.png", 18, 1, Top},
        {":/sprites/imgBox.png", 18, 1, Left | Right | Top | Bottom},
        // Halved on the board: two pixels here are one pixel there.
        {":/sprites/imgMouse.png", 36, 2, 0},
        {":/sprites/imgMineT1.png", 32, 1, 0},
        {":/sprites/imgMineT2.png", 32, 1, 0},
        {":/sprites/imgMineT3.png", 32, 1, 0},
        {":/sprites/imgMineT4.png", 32, 1, 0},
    };
    return sprites;
}

std::string spriteName(const testing::TestParamInfo<SpriteEdges>& info) {
    return baseName(info.param.path);
}

void PrintTo(const SpriteEdges& s, std::ostream* os) {
    *os << s.path;
}

class SpriteSurround : public testing::TestWithParam<SpriteEdges> {};

TEST_P(SpriteSurround, CornersAreBlack) {
    // The corner squares (one pixel per scale step) of every sprite are pure black, so corners
    // never smear into a neighbour.
    const SpriteEdges& s = GetParam();
    for (int scale : {1, 2}) {
        const QImage img = loadArgb(scale == 1 ? QString(s.path) : twinPath(s.path));
        ASSERT_EQ(img.width(), s.size * scale);
        const int last = img.width() - 1;
        for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
                for (auto [x, y] : {std::pair{dx, dy}, std::pair{last - dx, dy},
                                    std::pair{dx, last - dy}, std::pair{last - dx, last - dy}})
                    EXPECT_TRUE(isBlack(img.pixel(x, y)))
                        << s.path << " @" << scale << "x at " << x << "," << y;
    }
}

TEST_P(SpriteSurround, ClosedSidesAreBlackAndOpenSidesJoin) {
    // The outer ring is pure black on closed sides; on open sides the middle third reaches the edge
    // to join the next cell.
    const SpriteEdges& s = GetParam();
    for (int scale : {1, 2}) {
        const QImage img = loadArgb(scale == 1 ? QString(s.path) : twinPath(s.path));
        const int n = s.size * scale;
        const int ring = s.ring * scale;
        auto edgePixel = [&](int side, int along, int depth) {
            switch (side) {
            case Left:
                return img.pixel(depth, along);
            case Right:
                return img.pixel(n - 1 - depth, along);
            case Top:
                return img.pixel(along, depth);
            default:
                return img.pixel(along, n - 1 - depth);
            }
        };
        for (int side : {Left, Right, Top, Bottom}) {
            if (s.openSides & side) {
                // Middle third of the edge: 6 of 18 pixels.
                for (int along = n / 3; along < n - n / 3; ++along)
                    EXPECT_FALSE(isBlack(edgePixel(side, along, 0)))
                        << s.path << " @" << scale << "x side " << side << " at " << along;
            } else {
                for (int depth = 0; depth < ring; ++depth)
                    for (int along = 0; along < n; ++along)
                        EXPECT_TRUE(isBlack(edgePixel(side, along, depth)))
                            << s.path << " @" << scale << "x side " << side << " at " << along
                            << " depth " << depth;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteSurround, testing::ValuesIn(spriteEdges()), spriteName);

// ---------------------------------------------------------------------------
// Sprites on the board

// Paints a sprite into one cell of the given colour the way the board does:
// the whole image or its 36 x 36 source square, squeezed into 18 x 18, OR-ed.
QImage paintOnLevel(const QImage& sprite, QRgb level, int scale) {
    QImage cell(18 * scale, 18 * scale, QImage::Format_RGB32);
    cell.fill(level);
    QPainter p(&cell);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    const int source = sprite.width() == 18 * scale ? 18 * scale : 36 * scale;
    p.drawImage(QRect(0, 0, 18 * scale, 18 * scale), sprite, QRect(0, 0, source, source));
    p.end();
    return cell;
}

TEST(SpritesOnTheBoard, FiguresStayReadableOnEveryLevelColour) {
    // On each of the eight level colours most of a sprite's bright figure stands out clearly from
    // the background after OR-mixing.
    for (const SpriteEdges& s : spriteEdges()) {
        const QImage sprite = loadArgb(s.path);
        const QImage onBlack = paintOnLevel(sprite, qRgb(0, 0, 0), 1);
        for (QRgb level : LevelColours) {
            const QImage cell = paintOnLevel(sprite, level, 1);
            int figure = 0, standsOut = 0;
            for (int y = 0; y < 18; ++y) {
                for (int x = 0; x < 18; ++x) {
                    // Dark outlines may sink into the level colour; the bright body must not.
                    if (channelDistance(onBlack.pixel(x, y), qRgb(0, 0, 0)) < 128)
                        continue;
                    ++figure;
                    standsOut += channelDistance(cell.pixel(x, y), level) >= 64;
                }
            }
            ASSERT_GT(figure, 30) << s.path;
            EXPECT_GE(standsOut * 10, figure * 8)
                << s.path << " on " << qPrintable(QColor(level).name()) << ": " << standsOut
                << " of " << figure;
        }
    }
}

TEST(SpritesOnTheBoard, BlackSurroundLeavesTheLevelColourUntouched) {
    // Where a sprite is black the OR-painted cell keeps exactly the level colour, so sprite edges
    // show no rim.
    for (const SpriteEdges& s : spriteEdges()) {
        const QImage sprite = loadArgb(s.path);
        const QImage cell = paintOnLevel(sprite, qRgb(70, 10, 70), 1);
        const QImage onBlack = paintOnLevel(sprite, qRgb(0, 0, 0), 1);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x)
                if (isBlack(onBlack.pixel(x, y))) {
                    EXPECT_EQ(cell.pixel(x, y), qRgb(70, 10, 70))
                        << s.path << " at " << x << "," << y;
                }
    }
}

// ---------------------------------------------------------------------------
// The head

struct HeadCase {
    const char* path;
    int dx, dy; // where it goes
};

TEST(Head, EyesLieOnTheSideItGoes) {
    // The white of the eyes sits in the front half of each head, so the head looks where it goes.
    const std::array<HeadCase, 4> heads{{{":/sprites/imgHeadR.png", 1, 0},
                                         {":/sprites/imgHeadL.png", -1, 0},
                                         {":/sprites/imgHeadT.png", 0, -1},
                                         {":/sprites/imgHeadB.png", 0, 1}}};
    for (const HeadCase& h : heads) {
        for (int scale : {1, 2}) {
            const QImage img = loadArgb(scale == 1 ? QString(h.path) : twinPath(h.path));
            double sx = 0, sy = 0;
            int count = 0;
            for (int y = 0; y < img.height(); ++y) {
                for (int x = 0; x < img.width(); ++x) {
                    const QRgb p = img.pixel(x, y);
                    if (qRed(p) > 220 && qGreen(p) > 220 && qBlue(p) > 220) {
                        sx += x + 0.5;
                        sy += y + 0.5;
                        ++count;
                    }
                }
            }
            ASSERT_GT(count, 4 * scale * scale) << h.path;
            const double centre = img.width() / 2.0;
            const double ahead =
                ((sx / count - centre) * h.dx + (sy / count - centre) * h.dy) / scale;
            EXPECT_GT(ahead, 1.0) << h.path << " @" << scale << "x";
        }
    }
}

TEST(Head, FourHeadingsAreOneHeadTurned) {
    // The left, up and down heads are the right-facing head mirrored or turned, so all four read
    // alike.
    for (int scale : {1, 2}) {
        auto load = [scale](const char* path) {
            return loadArgb(scale == 1 ? QString(path) : twinPath(path));
        };
        const QImage right = load(":/sprites/imgHeadR.png");
        const QImage left = load(":/sprites/imgHeadL.png");
        const QImage top = load(":/sprites/imgHeadT.png");
        const QImage bottom = load(":/sprites/imgHeadB.png");
        const int n = right.width();
        int worst = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const QRgb r = right.pixel(x, y);
                worst = std::max(worst, channelDistance(r, left.pixel(n - 1 - x, y)));
                worst = std::max(worst, channelDistance(r, top.pixel(y, n - 1 - x)));
                worst = std::max(worst, channelDistance(r, bottom.pixel(n - 1 - y, x)));
            }
        }
        EXPECT_LE(worst, 24) << "@" << scale << "x";
    }
}

// ---------------------------------------------------------------------------
// The mines

TEST(Mines, FourKindsDifferClearly) {
    // Every pair of mines differs in shape (which pixels are drawn) and in colour, at the halved
    // size of the board.
    std::array<QImage, 4> mines;
    for (int m = 0; m < 4; ++m)
        mines[m] = paintOnLevel(loadArgb(QStringLiteral(":/sprites/imgMineT%1.png").arg(m + 1)),
                                qRgb(0, 0, 0), 1);
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
            int shapeDiffers = 0;
            long colourDiff = 0;
            int bothDrawn = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const QRgb pa = mines[a].pixel(x, y), pb = mines[b].pixel(x, y);
                    const bool da = channelDistance(pa, 0) >= 64, db = channelDistance(pb, 0) >= 64;
                    shapeDiffers += da != db;
                    if (da && db) {
                        colourDiff += channelDistance(pa, pb);
                        ++bothDrawn;
                    }
                }
            }
            EXPECT_GE(shapeDiffers, 24) << "mines " << a + 1 << " and " << b + 1;
            ASSERT_GT(bothDrawn, 0);
            EXPECT_GE(colourDiff / bothDrawn, 60) << "mines " << a + 1 << " and " << b + 1;
        }
    }
}

// ---------------------------------------------------------------------------
// Icons

TEST(ProgramIcon, HasAtMostSixteenColoursAndAHardMask) {
    // The program icon at both sizes and scales uses at most 16 colours, each pixel fully opaque or
    // fully clear, with clear corners.
    for (const char* path : {":/icons/wiggan.png", ":/icons/wiggan16.png"}) {
        for (const QString& p : {QString(path), twinPath(path)}) {
            const QImage img = loadArgb(p);
            ASSERT_FALSE(img.isNull());
            QSet<QRgb> colours;
            int opaque = 0;
            for (int y = 0; y < img.height(); ++y) {
                for (int x = 0; x < img.width(); ++x) {
                    const QRgb px = img.pixel(x, y);
                    EXPECT_TRUE(qAlpha(px) == 0 || qAlpha(px) == 255) << qPrintable(p);
                    colours.insert(qAlpha(px) == 0 ? 0u : px);
                    opaque += qAlpha(px) == 255;
                }
            }
            EXPECT_LE(colours.size(), 16) << qPrintable(p);
            EXPECT_GT(opaque * 4, img.width() * img.height()) << qPrintable(p);
            EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << qPrintable(p);
        }
    }
    EXPECT_FALSE(QIcon(":/icons/wiggan.png").isNull());
}

TEST(ButtonIcons, FiveDistinctPicturesOnAClearGround) {
    // Each button icon has clear corners and a solid picture, and no two of the six button pictures
    // are alike.
    const std::array<const char*, 6> paths{
        ":/icons/wiggan.png",    ":/icons/cmdRestartLevel.png", ":/icons/cmdHighScores.png",
        ":/icons/cmdOption.png", ":/icons/cmdAbout.png",        ":/icons/cmdExit.png"};
    std::array<QImage, 6> icons;
    for (size_t i = 0; i < paths.size(); ++i) {
        icons[i] = loadArgb(paths[i]);
        const QImage& img = icons[i];
        for (auto [x, y] : {std::pair{0, 0}, std::pair{31, 0}, std::pair{0, 31}, std::pair{31, 31}})
            EXPECT_EQ(qAlpha(img.pixel(x, y)), 0) << paths[i];
        int solid = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                solid += qAlpha(img.pixel(x, y)) > 200;
        EXPECT_GT(solid, 32 * 32 / 5) << paths[i];
    }
    for (size_t a = 0; a < icons.size(); ++a) {
        for (size_t b = a + 1; b < icons.size(); ++b) {
            long diff = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const QRgb pa = icons[a].pixel(x, y), pb = icons[b].pixel(x, y);
                    diff += std::abs(qAlpha(pa) - qAlpha(pb)) +
                            (qAlpha(pa) && qAlpha(pb) ? channelDistance(pa, pb) : 0);
                }
            EXPECT_GT(diff / (32 * 32), 30) << paths[a] << " and " << paths[b];
        }
    }
}

// ---------------------------------------------------------------------------
// Trophies

struct Tint {
    double r = 0, g = 0, b = 0;
};

TEST(Trophies, OneShapeInGoldSilverAndBronze) {
    // The three trophies share one outline on black and differ only in tint: gold yellow, silver
    // grey, bronze brown.
    const QImage gold = loadArgb(":/trophies/gold.png");
    const QImage silver = loadArgb(":/trophies/silver.png");
    const QImage bronze = loadArgb(":/trophies/bronze.png");
    int mismatched = 0, drawn = 0;
    std::array<Tint, 3> tints;
    for (int y = 0; y < 125; ++y) {
        for (int x = 0; x < 76; ++x) {
            const std::array<QRgb, 3> px{gold.pixel(x, y), silver.pixel(x, y), bronze.pixel(x, y)};
            const bool g = !isBlack(px[0]);
            drawn += g;
            mismatched += g != !isBlack(px[1]) || g != !isBlack(px[2]);
            for (int i = 0; i < 3; ++i) {
                tints[i].r += qRed(px[i]);
                tints[i].g += qGreen(px[i]);
                tints[i].b += qBlue(px[i]);
            }
        }
    }
    EXPECT_GT(drawn, 76 * 125 / 4);
    EXPECT_LT(mismatched * 50, drawn);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{75, 0}, std::pair{0, 124}, std::pair{75, 124}})
        EXPECT_TRUE(isBlack(gold.pixel(x, y)));
    const Tint& au = tints[0];
    const Tint& ag = tints[1];
    const Tint& cu = tints[2];
    EXPECT_GT(au.r, au.b * 1.8); // gold: warm, yellow
    EXPECT_GT(au.g, au.b * 1.5);
    EXPECT_LT(std::abs(ag.r - ag.b), ag.r * 0.15); // silver: neutral grey
    EXPECT_GT(ag.g, au.b);
    EXPECT_GT(cu.r, cu.g * 1.3); // bronze: red-brown, less green than gold
    EXPECT_LT(cu.g / cu.r, au.g / au.r);
}

// ---------------------------------------------------------------------------
// Credits

TEST(Credits, ButtonBandIsPlainAndNothingLiesOutsideTheShownPart) {
    // Under the OK button, (63,332) to (172,365), the picture is one flat colour; right of x 243
    // and below y 371 it holds only dark ground.
    for (int scale : {1, 2}) {
        const QImage img = loadArgb(scale == 1 ? QStringLiteral(":/credits/credits.png")
                                               : QStringLiteral(":/credits/credits@2x.png"));
        const QRgb ground = img.pixel(63 * scale, 332 * scale);
        for (int y = 332 * scale; y < 365 * scale; ++y)
            for (int x = 63 * scale; x < 172 * scale; ++x)
                ASSERT_LE(channelDistance(img.pixel(x, y), ground), 8)
                    << "@" << scale << "x at " << x << "," << y;
        int bright = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const bool outside = x >= 243 * scale || y >= 371 * scale;
                const int level = channelDistance(img.pixel(x, y), qRgb(0, 0, 0));
                if (outside)
                    ASSERT_LT(level, 100) << "@" << scale << "x at " << x << "," << y;
                else
                    bright += level > 200;
            }
        }
        // Title, creatures and lines of text.
        EXPECT_GT(bright, 800 * scale * scale);
    }
}

// The fonts are read where the program lies in memory; compressed, each would be unpacked into
// a copy on the heap at every start.
TEST(BuiltInFonts, AreStoredUncompressed) {
    for (const char* path : {":/fonts/LiberationSans-Regular.ttf",
                             ":/fonts/LiberationSans-Bold.ttf", ":/fonts/LeagueSpartan-Bold.otf"}) {
        const QResource font{QLatin1String(path)};
        ASSERT_TRUE(font.isValid()) << path;
        EXPECT_EQ(font.compressionAlgorithm(), QResource::NoCompression) << path;
        EXPECT_GT(font.size(), 10'000) << path;
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
