// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/frmMain.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/MessageBoxReporter.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmAddWigganScore.h"
#include "dialogs/frmNextLevel.h"
#include "dialogs/frmOption.h"
#include "dialogs/frmWigganScore.h"
#include "platform/Platform.h"
#include "scores/clsWigganScore.h"
#include "ui/Fonts.h"
#include "ui/Surfaces.h"
#include "ui/SystemClock.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace wiggan {

namespace {

// The primary screen's ratio is only the first guess, used to load sprites before the window is
// shown; changeRatio loads them again if the play surface reports another. With no screen it falls
// back to 1.0.
qreal screenRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QColor toQColor(const Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QIcon programIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/wiggan16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/wiggan.png"), QSize(32, 32));
    return icon;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

// A palette is a value, so the label's copy is changed and set back. WindowText is the role QLabel
// draws its letters with.
void setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// How wide the letters of an end message are in their 241-pixel box.
constexpr qreal EndMessageWidth = 233;

// An end message fits its face to its box when it is first shown: the measuring stays out of
// the start-up, and a game that never ends never pays for it.
class EndMessage : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void showEvent(QShowEvent* event) override {
        if (!fitted_) {
            fitted_ = true;
            // Widened to fill the box and set in from its left edge far enough that the
            // letters centre on the board.
            const QFont font = endMessageFont(text(), EndMessageWidth);
            setFont(font);
            const QRectF letters = QFontMetricsF(font).tightBoundingRect(text());
            const qreal boardCentre = BoardRenderer::SurfaceWidth / 2.0 - x();
            setIndent(std::max(0, qRound(boardCentre - letters.center().x())));
        }
        QLabel::showEvent(event);
    }

private:
    bool fitted_ = false;
};

QLabel* makeEndMessage(QWidget* parent, const char* name, const QString& text) {
    auto* label = new EndMessage(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(188, 148, 241, 53);
    return label;
}

} // namespace

frmMain::frmMain(MainWindowSetup setup)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      ownRandom_(setup.game ? nullptr : std::make_unique<FoldingGenerator>()),
      ownClock_(setup.game ? nullptr : std::make_unique<SystemClock>()),
      ownGame_(setup.game ? nullptr : std::make_unique<Game>(*ownRandom_, *ownClock_)),
      ownReporter_(setup.reporter ? nullptr : std::make_unique<MessageBoxReporter>(this)),
      reporter_(setup.reporter ? setup.reporter : ownReporter_.get()),
      scoreFolder_(setup.scoreFolder.empty() ? chooseScoreFolder() : std::move(setup.scoreFolder)),
      renderer_(SpriteSet::load(screenRatio())), game_(setup.game ? *setup.game : *ownGame_) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Wiggan"));
    // Task bars and window switchers read the icon name; without one they fall back to the
    // program's class name, "wiggan".
    setWindowIconText(QStringLiteral("Wiggan"));
    setWindowIcon(programIcon());
    setFixedSize(621, 406);
    setFont(smallLabelFont());

    PicPlay = new PlaySurface(
        renderer_.sprites().mouse.devicePixelRatio(),
        setup.screenPath ? std::move(setup.screenPath) : Platform::running().screenPath(), this);
    PicPlay->setObjectName(QStringLiteral("PicPlay"));
    PicPlay->setAccessibleName(QStringLiteral("Board"));
    PicPlay->setGeometry(3, 4, BoardRenderer::SurfaceWidth, BoardRenderer::SurfaceHeight);
    connect(PicPlay, &PlaySurface::ratioChanged, this, &frmMain::changeRatio);

    struct ButtonInfo {
        QPushButton** button;
        const char* name;
        const char* toolTip;
        const char* icon;
        void (frmMain::*click)();
    };
    const ButtonInfo buttons[] = {
        {&cmdStartGame, "cmdStartGame", "New Game", "wiggan", &frmMain::cmdStartGame_Click},
        {&cmdRestartLevel, "cmdRestartLevel", "Restart Level", "cmdRestartLevel",
         &frmMain::cmdRestartLevel_Click},
        {&cmdHighScores, "cmdHighScores", "High Scores", "cmdHighScores",
         &frmMain::cmdHighScores_Click},
        {&cmdOption, "cmdOption", "Options ...", "cmdOption", &frmMain::cmdOption_Click},
        {&cmdAbout, "cmdAbout", "About", "cmdAbout", &frmMain::cmdAbout_Click},
        {&cmdExit, "cmdExit", "Exit", "cmdExit", &frmMain::cmdExit_Click},
    };
    int left = 4;
    for (const ButtonInfo& info : buttons) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(info.name));
        button->setGeometry(left, 368, 37, 37);
        button->setToolTip(QLatin1String(info.toolTip));
        button->setAccessibleName(QLatin1String(info.toolTip));
        button->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(info.icon))));
        button->setIconSize(QSize(32, 32));
        connect(button, &QPushButton::clicked, this, info.click);
        *info.button = button;
        left += 44;
    }

    Label1 = makeLabel(this, "Label1", QStringLiteral("User Score :"), {284, 368, 67, 13});
    lblScore = makeLabel(this, "lblScore", QString(), {356, 368, 69, 13});
    setTextColor(lblScore, QColor(255, 0, 0));
    Label2 = makeLabel(this, "Label2", QStringLiteral("Game Level :"), {284, 388, 67, 13});
    lblLevel = makeLabel(this, "lblLevel", QString(), {356, 388, 69, 13});
    setTextColor(lblLevel, QColor(0, 0, 255));

    picMouseEaten = new TallyStrip(renderer_, this);
    picMouseEaten->setObjectName(QStringLiteral("picMouseEaten"));
    picMouseEaten->setGeometry(432, 368, 184, 36);

    // The messages lie on the board; without a background of their own the board shows
    // around their letters.
    lblFail = makeEndMessage(PicPlay, "lblFail", QStringLiteral("You Fail!"));
    lblYouWin = makeEndMessage(PicPlay, "lblYouWin", QStringLiteral("you Win!"));
    for (QLabel* message : {lblFail, lblYouWin}) {
        message->setFont(endMessageFont());
        message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextColor(message, Qt::white);
        message->setAutoFillBackground(false);
        message->setAttribute(Qt::WA_TranslucentBackground);
        message->hide();
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(game_.interval());
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);

    // Key preview: arrow keys reach the game whichever control has the focus.
    qApp->installEventFilter(this);
    Platform::running().guardWindowHiding();

    NewGameSetup();
}

frmMain::~frmMain() {
    // The filter sits on the application object, so it is taken off while game_, which KeyDown
    // steers, is still alive.
    qApp->removeEventFilter(this);
}

void frmMain::centreOnScreen() {
    dialogs::centreOnScreen(*this);
}

void frmMain::showEvent(QShowEvent* event) {
    // The title bar holds the program's icon and a close box only.
    dialogs::announceTitleButtons(*this, dialogs::TitleButtons::IconAndClose);
    QWidget::showEvent(event);
}

// As a filter on the application this sees the events of other windows too. The window() test
// keeps out keys pressed in a dialog, which is a window of its own, and isWidgetType() must come
// before the cast. The key is not consumed, so the control that has the focus still gets it.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // A key that a control ignores travels on to its parents and is seen again here; setting
    // the heading twice does no harm.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        KeyDown(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}

void frmMain::KeyDown(int key) {
    switch (key) {
    case Qt::Key_Left:
        game_.steer(Heading::Left);
        break;
    case Qt::Key_Up:
        game_.steer(Heading::Top);
        break;
    case Qt::Key_Right:
        game_.steer(Heading::Right);
        break;
    case Qt::Key_Down:
        game_.steer(Heading::Button);
        break;
    default:
        break;
    }
}

// One tick of the game: move, show the outcome, put out a mouse if one is wanted, then draw, so
// that a new mouse appears in the same tick. Some outcomes open a modal dialog, whose own event
// loop would deliver further ticks into this method; advanceLevel and gameOver therefore stop the
// timer first.
void frmMain::Timer1_Timer() {
    const StepResult step = game_.MoveStep();
    // This goes before the outcome is handled, because advanceLevel empties the strip and must
    // have the last word.
    if (step.ateMouse)
        picMouseEaten->setCount(game_.miceEaten());
    switch (step.outcome) {
    case StepOutcome::Moved:
        break;
    case StepOutcome::Failed:
        GameFailed();
        break;
    case StepOutcome::Won:
        GameWon();
        break;
    case StepOutcome::LevelCompleted:
        advanceLevel();
        break;
    }
    if (game_.needMouse())
        game_.PlaceMouse();
    DrawBoard();
    // The score changes only when a mouse is eaten or a level starts again; its text is not
    // worth building on the other ticks.
    if (shownScore_ != game_.score()) {
        // An empty shownScore_ differs from every score, so the first tick writes the text even
        // for 0. A raw value of 1,000,000 reads "100", and 12,500 reads "1.25".
        lblScore->setText(QString::fromStdString(game_.score().toText()));
        shownScore_ = game_.score();
    }
}

void frmMain::advanceLevel() {
    // The game has already moved on to the next level's board; show it and hold the game
    // until the player is ready.
    Timer1->stop();
    picMouseEaten->setCount(0);
    showLevel();
    showNextLevelDialog();
    // The timer resumes with the interval that showLevel set for the new level.
    Timer1->start();
}

void frmMain::DrawBoard() {
    PicPlay->DrawBoard(renderer_, game_.grid(), game_.heading());
}

void frmMain::changeRatio(qreal ratio) {
    // A board not drawn yet (before the first tick, after a clear) stays bare.
    const bool drawn = PicPlay->showsBoard();
    renderer_.setSprites(SpriteSet::load(ratio));
    PicPlay->setDevicePixelRatio(ratio);
    picMouseEaten->update();
    if (drawn)
        DrawBoard();
}

// The window's half of the session reset; the game resets its own fields.
void frmMain::ResetSession() {
    lblFail->hide();
    lblYouWin->hide();
    picMouseEaten->setCount(0);
}

// The timer is left alone here, so after construction nothing moves until New Game or Restart
// Level starts it.
void frmMain::NewGameSetup() {
    ResetSession();
    game_.NewGameSetup();
    showLevel();
}

// Everything is read from game_, so callers must load the level before they call this.
void frmMain::showLevel() {
    const LevelRec level = game_.level();
    lblLevel->setText(QString::fromStdString(level.Name));
    PicPlay->setBackColor(toQColor(level.BackColor));
    Timer1->setInterval(game_.interval());
}

void frmMain::cmdStartGame_Click() {
    ResetSession();
    game_.newGame();
    showLevel();
    // The timer is started before the options open, so that withPause finds it running, holds it
    // while the dialog is up and starts it again afterwards.
    Timer1->start();
    optionsCommand();
}

void frmMain::cmdRestartLevel_Click() {
    RestartLevel();
}

void frmMain::RestartLevel() {
    ResetSession();
    PicPlay->clear();
    // The level loads after the options, so it starts with the mode, target and speed chosen.
    optionsCommand();
    game_.RestartLevel();
    showLevel();
    // optionsCommand leaves the timer as it found it, which is stopped after a finished game, so
    // it has to be started here. If it already runs, start() merely begins a new interval.
    Timer1->start();
}

// showDialog must not return before its dialog is closed, since the timer starts again straight
// after it. An interval set in the meantime, as showOptionsDialog does, applies from that start.
template <typename ShowDialog> void frmMain::withPause(ShowDialog showDialog) {
    const bool wasRunning = Timer1->isActive();
    if (wasRunning)
        Timer1->stop();
    showDialog();
    if (wasRunning)
        Timer1->start();
    // A clicked button could otherwise keep the focus, and the space bar would press it again.
    PicPlay->setFocus();
}

void frmMain::optionsCommand() {
    withPause([this] { showOptionsDialog(); });
}

void frmMain::cmdOption_Click() {
    optionsCommand();
}

void frmMain::cmdHighScores_Click() {
    withPause([this] { showHighScoresDialog(); });
}

void frmMain::cmdAbout_Click() {
    withPause([this] { showAboutDialog(); });
}

void frmMain::cmdExit_Click() {
    close();
}

void frmMain::GameFailed() {
    gameOver(lblFail);
}

void frmMain::GameWon() {
    gameOver(lblYouWin);
}

// Ends the game for either outcome. The timer stays stopped, and withPause will not revive it
// because it finds it idle; only New Game or Restart Level starts it, and both hide the message
// through ResetSession.
void frmMain::gameOver(QLabel* message) {
    Timer1->stop();
    message->show();
    if (IsHighScore())
        showNameEntryDialog(game_.score());
}

// The store lives only for this call and is gone before the name entry dialog opens with the same
// folder.
bool frmMain::IsHighScore() {
    clsWigganScore store(scoreFolder_, *reporter_);
    store.OpenDatabase();
    return store.IsHighScore(game_.score());
}

void frmMain::showOptionsDialog() {
    frmOption dialog(this);
    dialog.exec();
    // The options are taken however the dialog was closed, as the result of exec() is not
    // consulted. apply() hands them to the game and returns the step interval that goes with them.
    Timer1->setInterval(game_.apply(dialog.options()));
}

void frmMain::showHighScoresDialog() {
    frmWigganScore dialog(this, scoreFolder_, *reporter_);
    dialog.exec();
}

void frmMain::showAboutDialog() {
    frmAbout dialog(this);
    dialog.exec();
}

void frmMain::showNextLevelDialog() {
    frmNextLevel dialog(this);
    dialog.exec();
}

void frmMain::showNameEntryDialog(ScoreValue score) {
    frmAddWigganScore dialog(this, scoreFolder_, *reporter_);
    // The score must be set before exec(), which returns only once the dialog is closed.
    dialog.UserScore = score;
    dialog.exec();
}

} // namespace wiggan
