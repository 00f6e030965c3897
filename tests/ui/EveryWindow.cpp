// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EveryWindow.h"

#include "support/GameBuilder.h"
#include "support/MainWindow.h"

#include "dialogs/frmAbout.h"
#include "dialogs/frmAddWigganScore.h"
#include "dialogs/frmNextLevel.h"
#include "dialogs/frmOption.h"
#include "dialogs/frmWigganScore.h"
#include "engine/Random.h"
#include "scores/clsWigganScore.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOption>
#include <QTest>

namespace wiggan::test {

namespace {

// Takes the look tests through one window after another: each block builds a window, brings it
// into a state, hands it to the callback and destroys it before the next block starts. A dialog's
// first state goes through visitShown, which shows it and waits for its exposure; further states
// of the same dialog are visited directly, as it is still open. The scores written at the start go
// into the folder that the score dialogs are later given.
void visitShown(const QString& state, QWidget& window,
                const std::function<void(const QString&, QWidget&)>& visit) {
    window.show();
    // A window not exposed in time gets no visit here; a caller notices by counting, as the fonts
    // test does with its 18 visits.
    if (!QTest::qWaitForWindowExposed(&window))
        return;
    QCoreApplication::processEvents();
    visit(state, window);
}

} // namespace

void forEveryWindow(const QString& scoreFolder,
                    const std::function<void(const QString& state, QWidget& window)>& visit) {
    RecordingReporter reporter;
    const std::string folder = scoreFolder.toStdString();
    {
        // Long names with letters beyond ASCII in every row of the table.
        wiggan::clsWigganScore store(folder, reporter);
        // The store lives only in this block, so it is gone before a dialog is given the same
        // folder.
        store.OpenDatabase();
        store.AddNewRec("Zoë", "Wolfeschlegelstein", wiggan::ScoreValue::fromWhole(16000));
        store.AddNewRec("Maximilian", "Ångström-Müller", wiggan::ScoreValue::fromWhole(15900));
        store.AddNewRec("Bartholomew", "Fitzgerald", wiggan::ScoreValue::fromWhole(15800));
    }

    {
        // Clock, generator and game are declared before the window, so they are destroyed after
        // it.
        FixedClock clock;
        wiggan::FoldingGenerator random{3};
        wiggan::Game game(random, clock);
        auto window = showMainWindow(scoreFolder, game, reporter);
        if (window) {
            window->lblScore->setText(QStringLiteral("16000"));
            // Only the label changes, through indices 0 to 7; the game is not moved to another
            // level.
            for (int i = 0; i < 8; ++i) {
                window->lblLevel->setText(
                    QString::fromStdString(test::levelTable().GetLevel(i).Name));
                visit(QStringLiteral("frmMain, level %1").arg(i), *window);
            }
            for (QLabel* message : {window->lblFail, window->lblYouWin}) {
                message->show();
                visit(QStringLiteral("frmMain, ") + message->objectName(), *window);
                // Hidden again so that the next message is visited alone.
                message->hide();
            }
        }
    }
    {
        wiggan::frmOption options(nullptr);
        visitShown(QStringLiteral("frmOption, Multi level"), options, visit);
        options.optNoLevel->click();
        visit(QStringLiteral("frmOption, Simple"), options);
    }
    {
        wiggan::frmWigganScore scores(nullptr, folder, reporter);
        visitShown(QStringLiteral("frmWigganScore, panel 0"), scores, visit);
        // Panel 0 was visited above, so this adds panels 1 and 2.
        for (int i = 1; i < 3; ++i) {
            scores.ShowScoreFrame(i);
            visit(QStringLiteral("frmWigganScore, panel %1").arg(i), scores);
        }
    }
    {
        wiggan::frmAddWigganScore entry(nullptr, folder, reporter);
        visitShown(QStringLiteral("frmAddWigganScore"), entry, visit);
    }
    {
        wiggan::frmAbout about(nullptr);
        visitShown(QStringLiteral("frmAbout"), about, visit);
    }
    {
        wiggan::frmNextLevel next(nullptr);
        visitShown(QStringLiteral("frmNextLevel"), next, visit);
    }
}

// The option is filled by hand because QGroupBox keeps its initStyleOption protected. The
// rectangle is in the frame's own coordinates.
QRect groupBoxPart(const QGroupBox& frame, QStyle::SubControl part) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    return frame.style()->subControlRect(QStyle::CC_GroupBox, &option, part, &frame);
}

} // namespace wiggan::test
