// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The high-score table: the three best entries, best first, one medal panel at a time.
#pragma once

#include "dialogs/ScoreFileDialog.h"
#include "engine/Types.h"

#include <array>
#include <cstdint>
#include <string>

class QFrame;
class QLabel;
class QTimer;

namespace wiggan {

class frmWigganScore : public ScoreFileDialog {
    Q_OBJECT

public:
    frmWigganScore(QWidget* parent, std::string scoreFolder, ScoreFailureReporter& reporter);
    ~frmWigganScore() override;

    // Reads records 0 to 2 into the rows and sorts the rows, highest score first.
    void LoadTopScores();
    void SwapRows(int a, int b);
    void ShowScoreFrame(int i);

    std::array<QFrame*, 3> fraScore{};
    std::array<QLabel*, 3> lblName{};
    std::array<QLabel*, 3> lblLastName{};
    std::array<QLabel*, 3> lblScore{};
    QTimer* Timer1;

    std::array<ScoreValue, 3> RowScore{};
    // The panel that the next tick shows.
    std::int32_t NextFrame = 0;

public slots:
    void Timer1_Timer();

protected:
    // Opens the store, fills and sorts the rows, shows the first panel and starts the timer.
    void Form_Load() override;
    // Stops the timer and lets the store go.
    void Form_Unload() override;
};

} // namespace wiggan
