// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's few options. They are read before the application object exists, so that
// `wiggan --version` answers on a machine without any display, as in a package build.
#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace wiggan {

// Sets the program's name and version and reads `arguments` (its name first). --help and
// --version answer on `out` and give 0, an unknown option the usage on `err` and 2; else
// nothing, and the game starts, ignoring plain arguments (files a desktop entry may pass).
std::optional<int> readCommandLine(const QStringList& arguments, QTextStream& out,
                                   QTextStream& err);
// The same on the program's own argv, standard output and standard error.
std::optional<int> readCommandLine(int argc, char** argv);

} // namespace wiggan
