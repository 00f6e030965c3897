// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Forwards to the shared test support; kept so that tests written against this header and the
// dialogtest:: names still build. Include "support/widgets.h" and use wiggan::test instead.
#pragma once

#include "support/RecordingReporter.h"
#include "support/widgets.h"

namespace dialogtest {
using namespace wiggan::test;
} // namespace dialogtest
