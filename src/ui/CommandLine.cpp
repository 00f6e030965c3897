// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace wiggan {

namespace {

// What the player types, and so what the usage, the version and the errors name.
const QLatin1String Command("wiggan");

// Qt's own options (QGuiApplication, QApplication), known here only so that they are not reported
// as unknown; the application object reads them later.
const char* const QtOptionsWithValue[] = {"platform",        "platformpluginpath",
                                          "platformtheme",   "plugin",
                                          "qwindowgeometry", "geometry",
                                          "qwindowtitle",    "title",
                                          "qwindowicon",     "icon",
                                          "display",         "name",
                                          "style",           "stylesheet",
                                          "session",         "qmljsdebugger"};
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The parser names the program only once an application object exists: the first line is ours.
QString usageOf(const QCommandLineParser& parser) {
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf(u'\n');
    text.replace(0, lineEnd < 0 ? text.size() : lineEnd,
                 QStringLiteral("Usage: %1 [options]").arg(Command));
    return text;
}

void hideFromHelp(QCommandLineParser& parser, QCommandLineOption option) {
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}

} // namespace

std::optional<int> readCommandLine(const QStringList& arguments, QTextStream& out,
                                   QTextStream& err) {
    // On X the name is the class of the window (WM_CLASS "wiggan", "Wiggan"), which task bars
    // that group windows by class show; the command and the menu entry's match stay "wiggan".
    QCoreApplication::setApplicationName(QStringLiteral("Wiggan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(WIGGAN_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Steer the wiggan with the arrow keys, eat the mice, avoid the mines."));
    // Qt's own options start with one dash, like -platform; so may ours.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : QtOptionsWithValue)
        hideFromHelp(parser,
                     QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value")));
    for (const char* name : QtFlags)
        hideFromHelp(parser, QCommandLineOption(QLatin1String(name)));

    // A bare program without arguments (the desktop entry's usual call) has nothing to read.
    const bool understood = parser.parse(arguments);
    if (understood && parser.isSet(help)) {
        out << usageOf(parser);
        out.flush();
        return 0;
    }
    if (understood && parser.isSet(version)) {
        out << Command << ' ' << QCoreApplication::applicationVersion() << '\n';
        out.flush();
        return 0;
    }
    if (!understood) {
        err << Command << ": " << parser.errorText() << "\n\n" << usageOf(parser);
        err.flush();
        return 2;
    }
    return std::nullopt;
}

std::optional<int> readCommandLine(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return readCommandLine(arguments, out, err);
}

} // namespace wiggan
