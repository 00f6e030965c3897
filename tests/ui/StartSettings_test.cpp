// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program starts Qt with a font configuration of its own, which lists no system font and
// keeps the rendering rules of the built-in faces; a font configuration the player set is kept.
// The program is registered once with a clean environment and once with the player's own.
#include "ui/Fonts.h"
#include "ui/StartSettings.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace wiggan {
namespace {

// What the environment held before the settings were chosen.
std::optional<std::string> playerFontFile;

std::optional<std::string> read(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

struct Case {
    const char* name;
    std::map<std::string, const char*> environment;
    bool own;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class OwnFontConfigurationTest : public ::testing::TestWithParam<Case> {};

TEST_P(OwnFontConfigurationTest, OnlyWhereThePlayerNamedNone) {
    const auto& environment = GetParam().environment;
    EXPECT_EQ(ownFontConfiguration([&environment](const char* name) -> const char* {
                  const auto found = environment.find(name);
                  return found != environment.end() ? found->second : nullptr;
              }),
              GetParam().own);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, OwnFontConfigurationTest,
    ::testing::Values(Case{"Nothing", {}, true},
                      Case{"OtherVariables", {{"FONTCONFIG_SYSROOT", "/"}}, true},
                      Case{"File", {{"FONTCONFIG_FILE", "/etc/fonts/fonts.conf"}}, false},
                      Case{"EmptyFile", {{"FONTCONFIG_FILE", ""}}, false},
                      Case{"Path", {{"FONTCONFIG_PATH", "/etc/fonts"}}, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The hinting the configuration gives a face that asks for none.
std::optional<int> hintStyle() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("League Spartan"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    int style = 0;
    const bool found = FcPatternGetInteger(pattern, FC_HINT_STYLE, 0, &style) == FcResultMatch;
    FcPatternDestroy(pattern);
    return found ? std::optional<int>(style) : std::nullopt;
}

TEST(StartSettingsTest, FontsAreTheBuiltInOnesUnlessThePlayerChoseOthers) {
    if (playerFontFile) {
        EXPECT_EQ(read("FONTCONFIG_FILE"), playerFontFile);
        // The tests' configuration names no rule.
        EXPECT_EQ(hintStyle(), std::nullopt);
        return;
    }
    QStringList families = QFontDatabase::families();
    // Qt's generic names, which it lists whatever the configuration holds.
    for (const char* generic : {"Monospace", "Sans Serif", "Serif"})
        families.removeAll(QLatin1String(generic));
    QStringList builtIn = registerBuiltInFonts();
    families.sort();
    builtIn.sort();
    EXPECT_EQ(families, builtIn);
    EXPECT_EQ(hintStyle(), FC_HINT_SLIGHT);
}

// A letter no built-in face holds, in a name, is still drawn: as the face's box for a missing
// glyph, the width of a letter, where the system's fonts would have lent a glyph.
TEST(StartSettingsTest, LetterOutsideTheFacesIsDrawnAsABox) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(programFont());
        painter.setPen(Qt::black);
        painter.drawText(QPointF(2, 15), QString::fromUtf8("\xe6\x9d\x8e"));
    }
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    // The outline of a box, at least its two sides.
    EXPECT_GT(inked, 12);
    EXPECT_GT(QFontMetricsF(programFont()).horizontalAdvance(QString::fromUtf8("\xe6\x9d\x8e")),
              2.0);
}

} // namespace
} // namespace wiggan

int main(int argc, char** argv) {
    wiggan::playerFontFile = wiggan::read("FONTCONFIG_FILE");
    wiggan::chooseStartSettings();
    QApplication app(argc, argv);
    wiggan::registerBuiltInFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
