// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers for the tests of the main window: one shown on a score folder, and a fixture around it.
#pragma once

#include "engine/Random.h"
#include "scores/clsWigganScore.h"
#include "support/Fakes.h"
#include "support/RecordingReporter.h"
#include "support/Widgets.h"
#include "ui/frmMain.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace wiggan::test {

// A main window on the score folder with the test's game and reporter (and way to the screen,
// where given), shown and exposed; null when it could not be shown.
std::unique_ptr<frmMain> showMainWindow(const QString& scoreFolder, Game& game,
                                        ScoreFailureReporter& reporter,
                                        std::unique_ptr<ScreenPath> screenPath = nullptr);

// A shown main window on a fresh score folder, with a fixed clock, a generator of the given
// seed, a recording reporter and a responder for its dialogs.
class MainWindowFixture : public ::testing::Test {
protected:
    explicit MainWindowFixture(std::uint64_t seed) : random(seed) {}

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        window = showMainWindow(folder.path(), game, reporter);
        ASSERT_TRUE(window);
    }

    QTemporaryDir folder;
    FixedClock clock{36'000.5};
    FoldingGenerator random;
    Game game{random, clock};
    RecordingReporter reporter;
    ModalResponder responder;
    std::unique_ptr<frmMain> window;
};

} // namespace wiggan::test
