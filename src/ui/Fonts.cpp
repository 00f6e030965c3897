// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QResource>

#include <algorithm>
#include <cmath>

namespace wiggan {

namespace {

const QString SansFamily = QStringLiteral("Liberation Sans");
const QString DisplayFamily = QStringLiteral("League Spartan");

} // namespace

QStringList registerBuiltInFonts() {
    static const QStringList families = [] {
        QStringList found;
#ifdef WIGGAN_SYSTEM_FONTS
        // The faces of fonts-liberation2 and fonts-league-spartan (Debian), by family name.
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
            // Uncompressed, a face is read in place, not copied, and only its used parts load.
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
    // Matched in this order by the font database, which is never listed for it.
    QFont font;
    font.setFamilies({QStringLiteral("Copperplate Gothic Bold"), DisplayFamily});
    font.setPixelSize(48);
    font.setBold(true);
    return font;
}

QFont endMessageFont(const QString& caption, qreal width) {
    QFont font = endMessageFont();
    const auto error = [&caption, width, &font](int stretch) {
        QFont trial = font;
        trial.setStretch(stretch);
        return std::abs(QFontMetricsF(trial).tightBoundingRect(caption).width() - width);
    };
    const qreal natural = QFontMetricsF(font).tightBoundingRect(caption).width();
    if (natural <= 0 || width <= 0)
        return font;
    // The stretch goes in whole percents and hinting rounds each glyph, so the search steps a
    // percent at a time from the estimate: three or four measurements.
    int best = std::max(1, static_cast<int>(std::lround(100 * width / natural)));
    qreal bestError = error(best);
    int step = 1;
    for (int tries = 0;; ++tries) {
        if (best + step < 1)
            break;
        const qreal next = error(best + step);
        if (next < bestError) {
            best += step;
            bestError = next;
        } else if (tries == 0) {
            step = -1;
        } else {
            break;
        }
    }
    font.setStretch(best);
    return font;
}

} // namespace wiggan
