// Forwards to the shared test support; kept so that tests written against this header and the
// dialogtest:: names still build. Include "support/widgets.h" and use wiggan::test instead.
#pragma once

#include "support/RecordingReporter.h"
#include "support/widgets.h"

namespace dialogtest {
using namespace wiggan::test;
} // namespace dialogtest
