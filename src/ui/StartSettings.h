// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the program tells Qt before the application object exists, beside the platform choice.
#pragma once

#include <functional>

namespace wiggan {

// Reads an environment variable; null where it is not set.
using Environment = std::function<const char*(const char*)>;

// Whether the program brings its own font configuration: only in the build with built-in fonts,
// and only where the player named no configuration (FONTCONFIG_FILE, FONTCONFIG_PATH).
bool ownFontConfiguration(const Environment& environment);

// A font configuration without system fonts, only the built-in faces' rendering rules: listing
// thousands of installed fonts cost a third of the start-up and several megabytes.
void useOwnFontConfiguration();

// Called by main() before the application object exists.
void chooseStartSettings();

} // namespace wiggan
