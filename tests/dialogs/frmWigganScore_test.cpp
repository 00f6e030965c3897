// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmWigganScore.h"

#include "support/Widgets.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace wiggan {
namespace {

QString padded(const QString& name) {
    return name.leftJustified(20, ' ');
}

int visiblePanel(const frmWigganScore& dlg) {
    int shown = -1;
    for (int i = 0; i < 3; ++i) {
        if (!dlg.fraScore[static_cast<std::size_t>(i)]->isHidden()) {
            if (shown != -1)
                return -2; // more than one
            shown = i;
        }
    }
    return shown;
}

class FrmWigganScoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::unique_ptr<frmWigganScore> open() {
        return std::make_unique<frmWigganScore>(nullptr, dir.path().toStdString(), reporter);
    }
    std::unique_ptr<frmWigganScore> openWith(const std::vector<test::Entry>& entries) {
        test::writeFile(dir.path(), test::scoreFileBytes(entries));
        return open();
    }

    QTemporaryDir dir;
    test::RecordingReporter reporter;
};

// Three records named after their place in the file, with the given whole scores.
std::vector<test::Entry> entriesScoring(const std::array<std::int64_t, 3>& scores) {
    std::vector<test::Entry> entries;
    for (std::size_t i = 0; i < scores.size(); ++i)
        entries.push_back({"First" + std::to_string(i), "Last" + std::to_string(i),
                           ScoreValue::fromWhole(scores[i])});
    return entries;
}

void expectRowsInFileOrder(const frmWigganScore& dlg, const std::vector<test::Entry>& entries,
                           const std::array<std::size_t, 3>& fileIndexOfRow) {
    for (std::size_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const test::Entry& entry = entries[fileIndexOfRow[row]];
        EXPECT_EQ(dlg.lblName[row]->text(), padded(QString::fromStdString(entry.firstName)));
        EXPECT_EQ(dlg.lblLastName[row]->text(), padded(QString::fromStdString(entry.lastName)));
        EXPECT_EQ(dlg.lblScore[row]->text(), QString::fromStdString(entry.score.toText()));
        EXPECT_EQ(dlg.RowScore[row], entry.score);
    }
}

TEST_F(FrmWigganScoreTest, SortsRowsByScoreKeepingFileOrderAmongEquals) {
    // The rows read highest score first, each with its own names, and equal scores stay in file
    // order.
    struct Case {
        std::array<std::int64_t, 3> scores;
        std::array<std::size_t, 3> fileIndexOfRow;
    };
    const Case cases[] = {
        {{1000, 3000, 2000}, {1, 2, 0}}, {{500, 500, 700}, {2, 0, 1}}, {{800, 800, 800}, {0, 1, 2}},
        {{700, 500, 500}, {0, 1, 2}},    {{500, 700, 500}, {1, 0, 2}}, {{0, 0, 1}, {2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.scores[0] << ", " << c.scores[1] << ", " << c.scores[2]);
        const std::vector<test::Entry> entries = entriesScoring(c.scores);
        auto dlg = openWith(entries);
        expectRowsInFileOrder(*dlg, entries, c.fileIndexOfRow);
    }
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(FrmWigganScoreTest, EveryOrderOfThreeDistinctScoresComesOutDescending) {
    // Whatever the file order of three different scores, the three compare-and-exchange steps put
    // them best first.
    std::array<std::int64_t, 3> scores = {100, 200, 300};
    do {
        SCOPED_TRACE(testing::Message() << scores[0] << ", " << scores[1] << ", " << scores[2]);
        const std::vector<test::Entry> entries = entriesScoring(scores);
        auto dlg = openWith(entries);
        // Row r holds the record scoring 300 - 100 r.
        std::array<std::size_t, 3> expected{};
        for (std::size_t row = 0; row < 3; ++row) {
            const std::int64_t wanted = 300 - 100 * static_cast<std::int64_t>(row);
            expected[row] = static_cast<std::size_t>(
                std::find(scores.begin(), scores.end(), wanted) - scores.begin());
        }
        expectRowsInFileOrder(*dlg, entries, expected);
    } while (std::next_permutation(scores.begin(), scores.end()));
}

TEST_F(FrmWigganScoreTest, ShowsNamesWithTheirTrailingSpacesAndScoresAsText) {
    // Names keep the spaces that fill their 20-character fields, and scores show as plain decimal
    // text.
    const std::vector<test::Entry> entries = {
        {"Ann", "Lee", ScoreValue::fromRaw(12'345'000)},
        {"A name of twenty ch.", "x", ScoreValue::fromWhole(100)},
        {"", "<b>bold</b>", ScoreValue::fromWhole(1'234'567)},
    };
    auto dlg = openWith(entries);
    expectRowsInFileOrder(*dlg, entries, {2, 0, 1});
    EXPECT_EQ(dlg->lblScore[2]->text(), "100");
    EXPECT_EQ(dlg->lblScore[1]->text(), "1234.5");
    EXPECT_EQ(dlg->lblScore[0]->text(), "1234567");
    EXPECT_EQ(dlg->lblLastName[0]->textFormat(), Qt::PlainText);
}

TEST_F(FrmWigganScoreTest, MissingFileShowsTheThreeSeedEntries) {
    // With no score file the store seeds one, and the three rows show "Dovi", "Kalmetu", 1000.
    auto dlg = open();
    EXPECT_TRUE(reporter.messages.empty());
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(dlg->lblName[row]->text(), padded("Dovi"));
        EXPECT_EQ(dlg->lblLastName[row]->text(), padded("Kalmetu"));
        EXPECT_EQ(dlg->lblScore[row]->text(), "1000");
    }
    EXPECT_EQ(test::readFile(dir.path()).size(), 202);
}

TEST_F(FrmWigganScoreTest, EmptyFileIsSeededAndShowsTheSeedEntries) {
    // An existing empty file counts as missing: opening the table seeds it, without a message,
    // and the three rows show the seed entries.
    test::writeFile(dir.path(), QByteArray());
    auto dlg = open();
    EXPECT_TRUE(reporter.messages.empty());
    for (std::size_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(dlg->lblName[row]->text().trimmed(), "Dovi");
        EXPECT_EQ(dlg->lblLastName[row]->text().trimmed(), "Kalmetu");
        EXPECT_EQ(dlg->lblScore[row]->text(), "1000");
    }
    EXPECT_EQ(test::readFile(dir.path()).size(), 202);
}

TEST_F(FrmWigganScoreTest, RecordsOfZeroBytesShowAsBlankRows) {
    // A file whose three entries lie behind its end reads them as zero bytes; the rows then look
    // blank with score 0, and nothing is written.
    const QByteArray header = test::scoreFileBytes({}).left(10).replace(6, 1, "\x03");
    test::writeFile(dir.path(), header);
    auto dlg = open();
    EXPECT_TRUE(reporter.messages.empty());
    for (std::size_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(dlg->lblName[row]->text().trimmed().isEmpty());
        EXPECT_TRUE(dlg->lblLastName[row]->text().trimmed().isEmpty());
        EXPECT_FALSE(dlg->lblName[row]->text().contains(QChar(0)));
        EXPECT_FALSE(dlg->lblLastName[row]->text().contains(QChar(0)));
        EXPECT_EQ(dlg->lblScore[row]->text(), "0");
        EXPECT_EQ(dlg->RowScore[row], ScoreValue{});
    }
    EXPECT_EQ(test::readFile(dir.path()), header);
}

TEST_F(FrmWigganScoreTest, SwapRowsExchangesNamesScoreTextAndScore) {
    // SwapRows moves both names, the score text and the score of two rows, and leaves the third row
    // alone.
    const std::vector<test::Entry> entries = entriesScoring({300, 200, 100});
    auto dlg = openWith(entries);
    dlg->SwapRows(0, 2);
    expectRowsInFileOrder(*dlg, entries, {2, 1, 0});
    dlg->SwapRows(2, 0);
    expectRowsInFileOrder(*dlg, entries, {0, 1, 2});
}

TEST_F(FrmWigganScoreTest, FirstPanelShowsAtOpenThenTicksTurnThroughAllThree) {
    // The first place shows from the start; successive ticks show second, third, first, second,
    // always one panel alone.
    auto dlg = open();
    EXPECT_EQ(visiblePanel(*dlg), 0);
    EXPECT_EQ(dlg->NextFrame, 1);
    for (int expected : {1, 2, 0, 1, 2, 0}) {
        dlg->Timer1_Timer();
        EXPECT_EQ(visiblePanel(*dlg), expected);
    }
}

TEST_F(FrmWigganScoreTest, ShowScoreFrameShowsOnlyTheChosenPanel) {
    // ShowScoreFrame(i) leaves panel i visible and the other two hidden, from any starting panel.
    auto dlg = open();
    for (int from = 0; from < 3; ++from) {
        for (int to = 0; to < 3; ++to) {
            dlg->ShowScoreFrame(from);
            dlg->ShowScoreFrame(to);
            EXPECT_EQ(visiblePanel(*dlg), to) << from << " -> " << to;
        }
    }
}

TEST_F(FrmWigganScoreTest, TimerRunsEveryTwoSecondsAndDrivesThePanels) {
    // Timer1 runs from load with 2000 ms; its timeout turns to the next panel, and closing stops
    // it.
    auto dlg = open();
    EXPECT_EQ(dlg->Timer1->interval(), 2000);
    EXPECT_TRUE(dlg->Timer1->isActive());
    EXPECT_FALSE(dlg->Timer1->isSingleShot());

    // A zero interval lets the event loop fire it at once.
    dlg->Timer1->setInterval(0);
    for (int i = 0; i < 1000 && visiblePanel(*dlg) == 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(visiblePanel(*dlg), 1);

    dlg->cmdOk->click();
    EXPECT_FALSE(dlg->Timer1->isActive());
}

TEST_F(FrmWigganScoreTest, PanelsCarryTheirGradeMedalAndTrophy) {
    // Each panel, at 8, 4 (237 x 129), reads its own grade and medal, with its 76 x 125 trophy at
    // its corner.
    auto dlg = open();
    const char* grades[] = {"Number One", "Number Two", "Number Three"};
    const char* medals[] = {"Gold", "Silver", "Bronz"};
    const char* trophies[] = {":/trophies/gold.png", ":/trophies/silver.png",
                              ":/trophies/bronze.png"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QFrame* panel = dlg->fraScore[i];
        EXPECT_EQ(panel->objectName(), QString("fraScore(%1)").arg(i));
        EXPECT_EQ(panel->geometry(), QRect(8, 4, 237, 129));
        EXPECT_EQ(panel->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::black));

        QStringList texts;
        QLabel* trophy = nullptr;
        for (QLabel* label : panel->findChildren<QLabel*>()) {
            texts << label->text();
            if (label->geometry() == QRect(0, 0, 76, 125))
                trophy = label;
        }
        EXPECT_TRUE(texts.contains(grades[i]));
        EXPECT_TRUE(texts.contains(medals[i]));
        ASSERT_NE(trophy, nullptr);
        const QPixmap picture(trophies[i]);
        if (!picture.isNull()) {
            EXPECT_EQ(trophy->pixmap().toImage(), picture.toImage());
        }
    }
}

TEST_F(FrmWigganScoreTest, LabelsSitWhereTabledInTheirColours) {
    // Captions are light yellow and values white, in 17-pixel rows at 20, 40, 60, 80 and 100 of
    // each panel.
    auto dlg = open();
    const QColor yellow(255, 255, 192);
    struct Place {
        QString text;
        QRect rect;
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const Place captions[] = {{"Grade :", {76, 20, 57, 17}},
                                  {"Medal :", {76, 40, 57, 17}},
                                  {"First name :", {76, 60, 57, 17}},
                                  {"Last name :", {76, 80, 57, 17}},
                                  {"Score :", {76, 100, 57, 17}}};
        for (const Place& place : captions) {
            QLabel* found = nullptr;
            for (QLabel* label : dlg->fraScore[i]->findChildren<QLabel*>())
                if (label->text() == place.text)
                    found = label;
            ASSERT_NE(found, nullptr) << place.text.toStdString();
            EXPECT_EQ(found->geometry(), place.rect);
            EXPECT_EQ(found->palette().color(QPalette::WindowText), yellow);
        }
        struct Value {
            QLabel* label;
            QString name;
            int top;
        };
        const Value values[] = {{dlg->lblName[i], QString("lblName(%1)").arg(i), 60},
                                {dlg->lblLastName[i], QString("lblLastName(%1)").arg(i), 80},
                                {dlg->lblScore[i], QString("lblScore(%1)").arg(i), 100}};
        for (const Value& value : values) {
            EXPECT_EQ(value.label->objectName(), value.name);
            EXPECT_EQ(value.label->parentWidget(), dlg->fraScore[i]);
            EXPECT_EQ(value.label->geometry(), QRect(136, value.top, 101, 17));
            EXPECT_EQ(value.label->palette().color(QPalette::WindowText), QColor(Qt::white));
            EXPECT_TRUE(value.label->alignment().testFlag(Qt::AlignLeft));
        }
    }
}

TEST_F(FrmWigganScoreTest, FormIsBlackWithItsRuleAndOk) {
    // The table is on black, with a rule at 4, 140 and OK at 85, 152; the frame itself is checked
    // with every dialog's in FixedDialog_test.
    auto dlg = open();
    EXPECT_EQ(dlg->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(dlg->autoFillBackground());

    QFrame* rule = nullptr;
    for (QFrame* frame : dlg->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
        if (frame->frameShape() == QFrame::HLine)
            rule = frame;
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->geometry(), QRect(4, 140, 241, 4));

    EXPECT_EQ(dlg->cmdOk->geometry(), QRect(85, 152, 81, 33));
    EXPECT_EQ(dlg->cmdOk->font().pixelSize(), 18);
    EXPECT_FALSE(dlg->cmdOk->font().bold());
    EXPECT_FALSE(dlg->cmdOk->isDefault());
}

TEST_F(FrmWigganScoreTest, OkHoldsTheOnlyFocusSoEnterAndSpacePressIt) {
    // OK has the focus and keeps it on Tab; Return, Enter or Space press it and close the dialog.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        auto dlg = open();
        QSignalSpy clicks(dlg->cmdOk, &QPushButton::clicked);
        QWidget* afterTab = nullptr;
        const auto run = test::execAndDrive(*dlg, [&] {
            test::pressKey(Qt::Key_Tab);
            afterTab = test::focusIn(*dlg);
            test::pressKey(key);
        });
        EXPECT_EQ(afterTab, dlg->cmdOk);
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(clicks.count(), 1);
    }
}

TEST_F(FrmWigganScoreTest, EscapeDoesNothing) {
    // There is no cancel button: Escape leaves the table open.
    auto dlg = open();
    ASSERT_TRUE(test::showActive(*dlg));
    test::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->Timer1->isActive());
}

TEST_F(FrmWigganScoreTest, WritesNothingToTheFile) {
    // Opening, turning and closing the table leaves the score file byte for byte as it was.
    const QByteArray before = test::scoreFileBytes(entriesScoring({1000, 3000, 2000}));
    test::writeFile(dir.path(), before);
    {
        auto dlg = open();
        dlg->Timer1_Timer();
        const auto run = test::execAndDrive(*dlg, [&] { dlg->cmdOk->click(); });
        EXPECT_FALSE(run.leftOpen);
    }
    EXPECT_EQ(test::readFile(dir.path()), before);
}

TEST_F(FrmWigganScoreTest, ShowingAgainAfterOkReadsTheFileAfresh) {
    // A table shown again after OK starts over: it rereads the file and opens on the first panel.
    auto dlg = openWith(entriesScoring({100, 200, 300}));
    dlg->Timer1_Timer();
    test::execAndDrive(*dlg, [&] { dlg->cmdOk->click(); });
    test::writeFile(dir.path(), test::scoreFileBytes(entriesScoring({900, 200, 300})));
    const auto run = test::execAndDrive(*dlg, [&] {
        EXPECT_EQ(visiblePanel(*dlg), 0);
        EXPECT_TRUE(dlg->Timer1->isActive());
        dlg->cmdOk->click();
    });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(dlg->lblScore[0]->text(), "900");
}

} // namespace
} // namespace wiggan
