// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program moves to the session's X server only where a Wayland compositor is known to draw
// no frames and an X server is there; a platform the player named is always kept. (The move
// itself, under weston with XWayland, is tested by wayland_program.sh.)
#include "platform/PlatformChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// {platform named, Wayland, X11, Wayland named, decorations named}
const Case Cases[] = {
    {"QtDrawsFramesAndXIsThere", {false, true, true, false, false}, false, true},
    {"CompositorDrawsFrames", {false, true, true, false, false}, true, false},
    {"CompositorUnreachable", {false, true, true, false, false}, std::nullopt, false},
    {"NoXServer", {false, true, false, false, false}, false, false},
    {"NoWaylandCompositor", {false, false, true, false, false}, std::nullopt, false},
    {"PlayerNamedAPlatform", {true, true, true, true, false}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Sessions, PreferX11Test, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// The session as the environment gives it; what the test changes is put back afterwards.
class ChoosePlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
    }
    static std::string platform() {
        const char* value = std::getenv("QT_QPA_PLATFORM");
        return value ? value : "";
    }

    static std::string decorations() {
        const char* value = std::getenv("QT_WAYLAND_DISABLE_WINDOWDECORATION");
        return value ? value : "";
    }

    static constexpr const char* Names[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                            "DISPLAY", "QT_WAYLAND_DISABLE_WINDOWDECORATION"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// A platform the player named stays, even where the program would choose another: here a
// compositor that draws no frames beside an X server, where it would choose X11.
TEST_F(ChoosePlatformTest, KeepsTheNamedPlatform) {
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    setenv("DISPLAY", ":99", 1);
    ASSERT_TRUE(preferX11(sessionDisplays(), false))
        << "the case must be one where the program chooses";
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    const SessionDisplays named = sessionDisplays();
    EXPECT_TRUE(mayUseWayland(named));
    EXPECT_FALSE(preferX11(named, false));
}

// A platform other than Wayland named by the player needs no question to the compositor.
TEST_F(ChoosePlatformTest, AsksNoCompositorForAnotherPlatform) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    setenv("DISPLAY", ":99", 1);
    const SessionDisplays displays = sessionDisplays();
    EXPECT_FALSE(mayUseWayland(displays));
    EXPECT_FALSE(leaveFramesToCompositor(displays, true));
    choosePlatform();
    EXPECT_EQ(platform(), "xcb");
    EXPECT_EQ(decorations(), "");
}

// Where the compositor draws the frames Qt is told to look for no decorations of its own, which
// would load the OpenGL libraries; a player's own setting of that stays.
TEST_F(ChoosePlatformTest, LeavesTheFramesToACompositorThatDrawsThem) {
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    setenv("DISPLAY", ":99", 1);
    EXPECT_FALSE(preferX11(sessionDisplays(), true));
    EXPECT_TRUE(leaveFramesToCompositor(sessionDisplays(), true));
    EXPECT_FALSE(leaveFramesToCompositor(sessionDisplays(), false));
    EXPECT_FALSE(leaveFramesToCompositor(sessionDisplays(), std::nullopt));
    setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "0", 1);
    EXPECT_FALSE(leaveFramesToCompositor(sessionDisplays(), true));
}

// Without a Wayland compositor, or with one that cannot be reached, Qt chooses as it always does.
TEST_F(ChoosePlatformTest, LeavesTheChoiceToQtWithoutAnAnswer) {
    setenv("DISPLAY", ":99", 1);
    choosePlatform();
    EXPECT_EQ(platform(), "");
    setenv("WAYLAND_DISPLAY", "no-such-wayland-display", 1);
    choosePlatform();
    EXPECT_EQ(platform(), "");
}

// Without any display named the program says so in one line and ends; anything that names a
// display or a platform, in the session or on Qt's command line, leaves the start to Qt.
struct DisplayCase {
    const char* name;
    const char* variable; // set to a value, or none
    std::vector<std::string> arguments;
    bool missing;
};

void PrintTo(const DisplayCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingDisplayTest : public ChoosePlatformTest,
                           public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(MissingDisplayTest, SaysSoOnlyWithoutAnyDisplay) {
    const DisplayCase& c = GetParam();
    if (c.variable != nullptr)
        setenv(c.variable, "x", 1);
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), "wiggan");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    ::testing::internal::CaptureStderr();
    const bool missing = reportMissingDisplay(static_cast<int>(argv.size()), argv.data());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing, c.missing);
    EXPECT_EQ(said, c.missing ? "wiggan: no X display and no Wayland compositor found (DISPLAY "
                                "and WAYLAND_DISPLAY are not set)\n"
                              : "");
}

const DisplayCase DisplayCases[] = {
    {"Nothing", nullptr, {}, true},
    {"PlainArguments", nullptr, {"file.txt", "platform"}, true},
    {"XDisplay", "DISPLAY", {}, false},
    {"WaylandDisplay", "WAYLAND_DISPLAY", {}, false},
    {"WaylandSocket", "WAYLAND_SOCKET", {}, false},
    {"PlatformNamed", "QT_QPA_PLATFORM", {}, false},
    {"PlatformOption", nullptr, {"-platform", "offscreen"}, false},
    {"PlatformOptionTwoDashes", nullptr, {"--platform", "offscreen"}, false},
    {"DisplayOption", nullptr, {"-display", ":1"}, false},
};

INSTANTIATE_TEST_SUITE_P(Sessions, MissingDisplayTest, ::testing::ValuesIn(DisplayCases),
                         [](const ::testing::TestParamInfo<DisplayCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace wiggan
