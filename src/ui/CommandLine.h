// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's few options. They are read before the application object exists, so that
// `wiggan --version` answers on a machine without any display, as in a package build.
#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace wiggan {

// Sets the program's name and version, then reads `arguments` (the program's name first).
// --help/-h and --version/-v print their answer to `out` and give 0; an unknown option prints
// what is wrong and the usage to `err` and gives 2. Anything else gives nothing: the game
// starts, and plain arguments, such as the files a desktop entry may pass, are ignored.
std::optional<int> readCommandLine(const QStringList& arguments, QTextStream& out,
                                   QTextStream& err);
// The same on the program's own argv, standard output and standard error.
std::optional<int> readCommandLine(int argc, char** argv);

} // namespace wiggan
