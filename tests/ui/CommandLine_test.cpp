// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line answers --help and --version with status 0 and an unknown option with the
// usage and status 2, all before any application object exists; everything else starts the
// game, Qt's own options and plain arguments included.
#include "ui/CommandLine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

namespace wiggan {
namespace {

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    std::optional<int> status;
    // What standard output and standard error start with; nullptr for nothing at all.
    const char* out;
    const char* err;
};

const char* const VersionLine = "wiggan " WIGGAN_TEST_VERSION "\n";
const char* const Usage = "Usage: wiggan [options]\n";

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, AnswersOrStartsTheGame) {
    const CommandLineCase& c = GetParam();
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    EXPECT_EQ(
        readCommandLine(QStringList{QStringLiteral("wiggan")} + c.arguments, outStream, errStream),
        c.status);
    if (c.out) {
        EXPECT_TRUE(out.startsWith(QLatin1String(c.out))) << out.toStdString();
    } else {
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
    if (c.err) {
        EXPECT_TRUE(err.startsWith(QLatin1String(c.err))) << err.toStdString();
    } else {
        EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    }
    // An unknown option is followed by the whole usage, as --help prints it.
    if (c.status == 2) {
        EXPECT_TRUE(err.contains(QLatin1String(Usage)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"None", {}, std::nullopt, nullptr, nullptr},
        CommandLineCase{"LongVersion", {"--version"}, 0, VersionLine, nullptr},
        CommandLineCase{"ShortVersion", {"-v"}, 0, VersionLine, nullptr},
        CommandLineCase{"LongHelp", {"--help"}, 0, Usage, nullptr},
        CommandLineCase{"ShortHelp", {"-h"}, 0, Usage, nullptr},
        CommandLineCase{"VersionAfterAFile", {"scores.txt", "--version"}, 0, VersionLine, nullptr},
        CommandLineCase{"UnknownLong", {"--fast"}, 2, nullptr, "wiggan: Unknown option 'fast'."},
        CommandLineCase{"UnknownShort", {"-x"}, 2, nullptr, "wiggan: Unknown option 'x'."},
        CommandLineCase{"UnknownBesideHelp",
                        {"--help", "--fast"},
                        2,
                        nullptr,
                        "wiggan: Unknown option 'fast'."},
        // A desktop entry's %U, or a file manager's, hands over plain arguments.
        CommandLineCase{
            "PlainArguments", {"file:///tmp/a b", "level"}, std::nullopt, nullptr, nullptr},
        CommandLineCase{"QtOptions",
                        {"-platform", "offscreen", "--style", "fusion", "-reverse"},
                        std::nullopt,
                        nullptr,
                        nullptr},
        CommandLineCase{"AfterTheEndOfOptions", {"--", "--fast"}, std::nullopt, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// The help names both options with their short forms and keeps Qt's own options out of sight.
TEST(CommandLineHelpTest, ListsTheOptions) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    ASSERT_EQ(
        readCommandLine({QStringLiteral("wiggan"), QStringLiteral("--help")}, outStream, errStream),
        0);
    EXPECT_TRUE(out.contains(QLatin1String("-h, --help")));
    EXPECT_TRUE(out.contains(QLatin1String("-v, --version")));
    EXPECT_FALSE(out.contains(QLatin1String("platform")));
    EXPECT_TRUE(out.endsWith(u'\n'));
}

// The name and version that Qt hands to the windows and the desktop are set by the same call.
TEST(CommandLineHelpTest, SetsTheProgramsNameAndVersion) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    QString out;
    QTextStream outStream(&out);
    QTextStream errStream(&out);
    readCommandLine({QStringLiteral("wiggan")}, outStream, errStream);
    EXPECT_EQ(QCoreApplication::applicationName(), "Wiggan");
    EXPECT_EQ(QCoreApplication::applicationVersion(), WIGGAN_TEST_VERSION);
}

} // namespace
} // namespace wiggan
