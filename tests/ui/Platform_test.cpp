// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program moves to the session's X server only where a Wayland compositor is known to draw
// no frames and an X server is there; a platform the player named is always kept.
#include "ui/Platform.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace wiggan {
namespace {

struct Case {
    const char* name;
    SessionDisplays displays;
    std::optional<bool> compositorFrames;
    bool x11;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class PreferX11Test : public ::testing::TestWithParam<Case> {};

TEST_P(PreferX11Test, ChoosesTheFramedPlatform) {
    EXPECT_EQ(preferX11(GetParam().displays, GetParam().compositorFrames), GetParam().x11);
}

// {platform named, Wayland, X11}
const Case Cases[] = {
    {"QtDrawsFramesAndXIsThere", {false, true, true}, false, true},
    {"CompositorDrawsFrames", {false, true, true}, true, false},
    {"CompositorUnreachable", {false, true, true}, std::nullopt, false},
    {"NoXServer", {false, true, false}, false, false},
    {"NoWaylandCompositor", {false, false, true}, std::nullopt, false},
    {"PlayerNamedAPlatform", {true, true, true}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Sessions, PreferX11Test, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace wiggan
