// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: the play surface, six buttons, the read-outs, the tally strip and the step
// timer. It wires widgets to the game and decides what each step's outcome shows.
#pragma once

#include "engine/Game.h"
#include "platform/ScreenPath.h"
#include "ui/BoardRenderer.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QLabel;
class QPushButton;

namespace wiggan {

class PlaySurface;
class TallyStrip;
class ScoreFailureReporter;

struct MainWindowSetup {
    // Folder of the score file; empty means the folder that holds the program.
    std::string scoreFolder;
    // Tests hand in their own; otherwise a game on the real clock and a generator, and message
    // boxes, are used.
    Game* game = nullptr;
    ScoreFailureReporter* reporter = nullptr;
    // The play surface's way to the screen; otherwise the running platform's.
    std::unique_ptr<ScreenPath> screenPath;
};

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(MainWindowSetup setup = {});
    ~frmMain() override;

    // Moves the window, frame included, to the middle of its screen.
    void centreOnScreen();

    // The controls, named as the game names them.
    PlaySurface* PicPlay;
    QPushButton* cmdStartGame;
    QPushButton* cmdRestartLevel;
    QPushButton* cmdHighScores;
    QPushButton* cmdOption;
    QPushButton* cmdAbout;
    QPushButton* cmdExit;
    QLabel* Label1;
    QLabel* lblScore;
    QLabel* Label2;
    QLabel* lblLevel;
    TallyStrip* picMouseEaten;
    QLabel* lblFail;
    QLabel* lblYouWin;
    QTimer* Timer1;

public slots:
    void Timer1_Timer();
    void cmdStartGame_Click();
    void cmdRestartLevel_Click();
    void cmdHighScores_Click();
    void cmdOption_Click();
    void cmdAbout_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void KeyDown(int key);
    void NewGameSetup();
    void ResetSession();
    void RestartLevel();
    // Shows the game's current level: its name, its colour and the step interval.
    void showLevel();
    void DrawBoard();
    // The window shows at a new device pixel ratio: sprites, tally strip and board at that ratio.
    void changeRatio(qreal ratio);
    void GameFailed();
    void GameWon();
    void gameOver(QLabel* message);
    bool IsHighScore();
    void advanceLevel();

    // Stops the timer around a modal dialog, restarts it only if it ran, then gives the focus
    // back to the play surface.
    template <typename ShowDialog> void withPause(ShowDialog showDialog);
    void optionsCommand();

    // One function per dialog, called where the game flow opens it.
    void showOptionsDialog();
    void showHighScoresDialog();
    void showAboutDialog();
    void showNextLevelDialog();
    void showNameEntryDialog(ScoreValue score);

    std::unique_ptr<RandomSource> ownRandom_;
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<Game> ownGame_;
    std::unique_ptr<ScoreFailureReporter> ownReporter_;
    ScoreFailureReporter* reporter_;
    std::string scoreFolder_;
    BoardRenderer renderer_;
    Game& game_;
    // The score lblScore shows; none before the first tick.
    std::optional<ScoreValue> shownScore_;
};

} // namespace wiggan
