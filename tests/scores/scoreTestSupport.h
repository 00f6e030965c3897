// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Forwards to the shared test support; kept so that tests written against this header still
// build. Include "support/scoreFiles.h" and "support/RecordingReporter.h" instead.
#pragma once

#include "support/RecordingReporter.h"
#include "support/scoreFiles.h"
