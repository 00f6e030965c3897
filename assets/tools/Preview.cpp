// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Paints the sprites onto each level colour the way the board does (bitwise
// OR, no mask) and writes one PNG to look at: a wiggan of a head and six body
// cells, a mouse and the four mines per level, at 1x (blown up three times)
// and at 2x. Usage: wiggan_asset_preview [out.png] [--nearest]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <array>
#include <cstdio>

namespace {

struct LevelColour {
    int r, g, b;
};

constexpr std::array<LevelColour, 8> kLevels{{{0, 0, 0},
                                              {10, 10, 125},
                                              {0, 0, 100},
                                              {0, 80, 0},
                                              {70, 0, 0},
                                              {0, 0, 0},
                                              {70, 70, 70},
                                              {70, 10, 70}}};

constexpr int kCols = 14;
constexpr int kRows = 3;

void orPaint(QPainter& p, const QString& name, int scale, int cx, int cy, int srcSize, int cell) {
    const QString suffix = scale == 2 ? QStringLiteral("@2x") : QString();
    const QImage img(QStringLiteral(":/sprites/%1%2.png").arg(name, suffix));
    // The board halves the mouse and the mines; at 2x everything doubles.
    const QRect dst(cx * cell * scale, cy * cell * scale, cell * scale, cell * scale);
    const QRect src(0, 0, srcSize * scale, srcSize * scale);
    p.drawImage(dst, img.copy(src), QRect(0, 0, srcSize * scale, srcSize * scale));
}

QImage board(const LevelColour& c, int scale, bool smooth) {
    QImage out(kCols * 18 * scale, kRows * 18 * scale, QImage::Format_RGB32);
    out.fill(QColor(c.r, c.g, c.b));
    QPainter p(&out);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    // Row 0: a wiggan going right, then a mouse.
    for (int x = 0; x < 6; ++x)
        orPaint(p, "imgBox", scale, x, 0, 18, 18);
    orPaint(p, "imgHeadR", scale, 6, 0, 18, 18);
    orPaint(p, "imgMouse", scale, 8, 0, 36, 18);
    orPaint(p, "imgMouse", scale, 9, 0, 36, 18);
    // Row 1: a bend, heading up and down, and the mines in a row.
    orPaint(p, "imgHeadT", scale, 0, 1, 18, 18);
    orPaint(p, "imgBox", scale, 0, 2, 18, 18);
    orPaint(p, "imgBox", scale, 1, 2, 18, 18);
    orPaint(p, "imgBox", scale, 2, 2, 18, 18);
    orPaint(p, "imgBox", scale, 2, 1, 18, 18);
    orPaint(p, "imgHeadL", scale, 4, 1, 18, 18);
    orPaint(p, "imgBox", scale, 5, 1, 18, 18);
    orPaint(p, "imgHeadB", scale, 3, 2, 18, 18);
    orPaint(p, "imgBox", scale, 3, 1, 18, 18);
    for (int m = 1; m <= 4; ++m) {
        orPaint(p, QStringLiteral("imgMineT%1").arg(m), scale, 6 + m, 1, 36, 18);
        orPaint(p, QStringLiteral("imgMineT%1").arg(m), scale, 6 + m, 2, 36, 18);
    }
    orPaint(p, "imgMineT1", scale, 11, 1, 36, 18);
    orPaint(p, "imgMineT1", scale, 12, 1, 36, 18);
    orPaint(p, "imgMineT1", scale, 11, 2, 36, 18);
    orPaint(p, "imgMineT1", scale, 12, 2, 36, 18);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("preview.png");
    // "--nearest" halves the mouse and the mines without smoothing, as a
    // painter does unless told otherwise.
    const bool smooth =
        !(argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("--nearest"));
    const int zoom = 3; // blown up so single pixels can be judged
    const int w1 = kCols * 18, h1 = kRows * 18;
    QImage sheet((w1 * zoom + w1 * 2 + 8) + 8, (h1 * zoom + 8) * 8 + 8, QImage::Format_RGB32);
    sheet.fill(QColor(128, 128, 128));
    QPainter p(&sheet);
    for (int i = 0; i < 8; ++i) {
        const int y = 8 + i * (h1 * zoom + 8);
        p.drawImage(QRect(8, y, w1 * zoom, h1 * zoom), board(kLevels[i], 1, smooth));
        p.drawImage(QPoint(8 + w1 * zoom + 8, y), board(kLevels[i], 2, smooth));
    }
    p.end();
    if (!sheet.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
