// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/StartSettings.h"

#include <cstdlib>

#ifndef WIGGAN_SYSTEM_FONTS
#include <fontconfig/fontconfig.h>
#endif

namespace wiggan {

namespace {

#ifndef WIGGAN_SYSTEM_FONTS
// No <dir>, so no system font is listed; the rules are Debian's for every face (anti-aliasing,
// light hinting, the default LCD filter).
constexpr const char* OwnConfiguration = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern"><edit name="antialias" mode="append"><bool>true</bool></edit></match>
  <match target="pattern"><edit name="hintstyle" mode="append"><const>hintslight</const></edit></match>
  <match target="pattern"><edit name="lcdfilter" mode="append"><const>lcddefault</const></edit></match>
</fontconfig>
)";
#endif

} // namespace

bool ownFontConfiguration(const Environment& environment) {
#ifdef WIGGAN_SYSTEM_FONTS
    (void)environment;
    return false;
#else
    return environment("FONTCONFIG_FILE") == nullptr && environment("FONTCONFIG_PATH") == nullptr;
#endif
}

void useOwnFontConfiguration() {
#ifndef WIGGAN_SYSTEM_FONTS
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(OwnConfiguration),
                                       FcTrue) == FcTrue &&
        FcConfigSetCurrent(config) == FcTrue) {
        // The current configuration holds its own reference now.
        FcConfigDestroy(config);
        return;
    }
    FcConfigDestroy(config);
#endif
}

void chooseStartSettings() {
    if (ownFontConfiguration(std::getenv))
        useOwnFontConfiguration();
}

} // namespace wiggan
