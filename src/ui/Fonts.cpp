// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QResource>

#include <algorithm>
#include <cmath>
#include <limits>

namespace wiggan {

namespace {

const QString SansFamily = QStringLiteral("Liberation Sans");
const QString DisplayFamily = QStringLiteral("League Spartan");

// The first of the faces that is available, or the last one named.
QString firstAvailable(const QStringList& faces) {
    const QStringList available = QFontDatabase::families();
    for (const QString& face : faces)
        if (available.contains(face))
            return face;
    return faces.last();
}

} // namespace

QStringList registerBuiltInFonts() {
    static const QStringList families = [] {
        QStringList found;
#ifdef WIGGAN_SYSTEM_FONTS
        // Built to use the faces a distribution installs (fonts-liberation2 and
        // fonts-league-spartan on Debian), found by their family names.
        const QStringList available = QFontDatabase::families();
        for (const QString& family : {SansFamily, DisplayFamily}) {
            if (available.contains(family))
                found << family;
            else
                qWarning("wiggan: the font family \"%s\" is not installed; another one stands in",
                         qPrintable(family));
        }
#else
        for (const char* file :
             {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
              ":/fonts/LeagueSpartan-Bold.otf"}) {
            // Stored uncompressed, a face is read where the program lies in memory instead of
            // from a copy on the heap, and only the parts of it that are used are ever loaded.
            const QResource resource{QLatin1String(file)};
            QByteArray data;
            if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
                data = QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                               static_cast<qsizetype>(resource.size()));
            else if (QFile face{QLatin1String(file)}; face.open(QIODevice::ReadOnly))
                data = face.readAll();
            const int id = QFontDatabase::addApplicationFontFromData(data);
            if (id >= 0)
                found << QFontDatabase::applicationFontFamilies(id);
        }
#endif
        found.removeDuplicates();
        return found;
    }();
    return families;
}

QFont programFont() {
    QFont font(SansFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // At 82 % "Very Slow" fits the 41 pixels a closed list leaves for its text.
    font.setStretch(82);
    // Light hinting, as fontconfig's default gives it: under a configuration that asks for full
    // hinting, or says nothing, the glyphs would be rounded wider and "Very Slow" cut.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont smallLabelFont() {
    return programFont();
}

QFont endMessageFont() {
    QFont font(firstAvailable({QStringLiteral("Copperplate Gothic Bold"), DisplayFamily}));
    font.setPixelSize(48);
    font.setBold(true);
    return font;
}

QFont endMessageFont(const QString& caption, qreal width) {
    QFont font = endMessageFont();
    const auto inkWidth = [&caption](const QFont& face) {
        return QFontMetricsF(face).tightBoundingRect(caption).width();
    };
    const qreal natural = inkWidth(font);
    if (natural <= 0 || width <= 0)
        return font;
    // The stretch scales the letters across in whole percents and hinting rounds each glyph,
    // so the neighbours of the estimate are measured too and the closest is kept.
    const int estimate = static_cast<int>(std::lround(100 * width / natural));
    int best = 100;
    qreal bestError = std::numeric_limits<qreal>::max();
    for (int stretch = std::max(1, estimate - 2); stretch <= estimate + 2; ++stretch) {
        QFont trial = font;
        trial.setStretch(stretch);
        const qreal error = std::abs(inkWidth(trial) - width);
        if (error < bestError) {
            best = stretch;
            bestError = error;
        }
    }
    font.setStretch(best);
    return font;
}

} // namespace wiggan
