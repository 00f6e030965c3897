// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmAddWigganScore.h"

#include "support/Widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace wiggan {
namespace {

constexpr int SlotStart = 10;
constexpr int SlotBytes = 48;

// Lowest 1000 in slot 0, so that is the slot a new entry replaces.
const std::vector<test::Entry> StartTable = {{"Low", "Entry", ScoreValue::fromWhole(1000)},
                                             {"Mid", "Entry", ScoreValue::fromWhole(2000)},
                                             {"Top", "Entry", ScoreValue::fromWhole(3000)}};

using Notice = test::SeenMessageBox;

class FrmAddWigganScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        before = test::scoreFileBytes(StartTable);
        test::writeFile(dir.path(), before);
    }

    std::unique_ptr<frmAddWigganScore> open(ScoreValue score) {
        auto dlg = std::make_unique<frmAddWigganScore>(nullptr, dir.path().toStdString(), reporter);
        dlg->UserScore = score;
        return dlg;
    }

    QByteArray slot(int index) const {
        return test::readFile(dir.path()).mid(SlotStart + SlotBytes * index, SlotBytes);
    }

    QTemporaryDir dir;
    test::RecordingReporter reporter;
    QByteArray before;
};

TEST_F(FrmAddWigganScoreTest, TidiedNamesAreStoredByteExactOverTheLowestEntry) {
    // Typed names lose outer spaces and halve inner runs, and land with the score in the lowest
    // slot, the rest of the file unchanged.
    struct Case {
        const char* typedFirst;
        const char* typedLast;
        const char* storedFirst;
        const char* storedLast;
    };
    const Case cases[] = {
        {"  Ann   Lee  ", "Smith", "Ann  Lee", "Smith"},
        {"A    B", " C D ", "A  B", "C D"},
        {"     ", "      x", "", "x"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typedFirst);
        test::writeFile(dir.path(), before);
        auto dlg = open(ScoreValue::fromWhole(5000));
        const auto run = test::execAndDrive(*dlg, [&] {
            QTest::keyClicks(dlg->txtFirstName, c.typedFirst);
            test::pressKey(Qt::Key_Tab);
            QTest::keyClicks(dlg->txtLastName, c.typedLast);
            test::pressKey(Qt::Key_Return);
        });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(dlg->txtFirstName->text(), c.storedFirst);
        EXPECT_EQ(dlg->txtLastName->text(), c.storedLast);

        QByteArray expected = before;
        expected.replace(
            SlotStart, SlotBytes,
            test::recordBytes(c.storedFirst, c.storedLast, ScoreValue::fromWhole(5000)));
        EXPECT_EQ(test::readFile(dir.path()), expected);
    }
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(FrmAddWigganScoreTest, BoxesTakeAtMostTwentyCharactersTypedOrPasted) {
    // Each box keeps only the first 20 characters, whether they are typed or pasted with Ctrl+V.
    auto dlg = open(ScoreValue::fromWhole(5000));
    ASSERT_TRUE(test::showActive(*dlg));
    const QString longName = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    for (QLineEdit* box : {dlg->txtFirstName, dlg->txtLastName}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, longName);
        EXPECT_EQ(box->text(), longName.left(20));

        box->clear();
        QApplication::clipboard()->setText(longName);
        test::pressKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), longName.left(20));
    }
}

// Every C0 control character, DEL and every C1 control character, whether pasted, committed by
// an input method or typed as a key's text, is dropped; the other characters stay in order.
TEST_F(FrmAddWigganScoreTest, BoxesDropControlCharacters) {
    auto dlg = open(ScoreValue::fromWhole(5000));
    ASSERT_TRUE(test::showActive(*dlg));
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls.append(QChar(c));
    controls.append(QChar(0x7F));
    for (char16_t c = 0x80; c <= 0x9F; ++c)
        controls.append(QChar(c));
    struct Case {
        const char* what;
        QString input;
        QString kept;
    };
    const Case cases[] = {
        {"tab, line feed, carriage return", QStringLiteral("Ann\tLee\r\n"),
         QStringLiteral("AnnLee")},
        {"NUL, escape and delete",
         QStringLiteral("A") + QChar(0) +
             QStringLiteral("B\x1b"
                            "C\x7f"
                            "D"),
         QStringLiteral("ABCD")},
        {"C1 codes among letters", QStringLiteral("Zo\u0085\u00eb\u009f"),
         QStringLiteral("Zo\u00eb")},
        {"every control character", QStringLiteral("x") + controls + QStringLiteral("y"),
         QStringLiteral("xy")},
        {"no-break space and soft hyphen stay", QStringLiteral("A\u00a0B\u00adC"),
         QStringLiteral("A\u00a0B\u00adC")},
    };
    for (QLineEdit* box : {dlg->txtFirstName, dlg->txtLastName}) {
        box->setFocus();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + box->objectName().toStdString());
            box->clear();
            QApplication::clipboard()->setText(c.input);
            test::pressKey(Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(box->text(), c.kept) << "pasted";

            box->clear();
            QInputMethodEvent commit;
            commit.setCommitString(c.input);
            QApplication::sendEvent(box, &commit);
            EXPECT_EQ(box->text(), c.kept) << "from an input method";
        }
        box->clear();
        for (QChar c : controls) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
        EXPECT_EQ(box->text(), QString()) << "typed";
    }
}

// A pasted name is composed first, so that a letter and its combining accent are the one
// character of the code page, and loses the invisible format characters and the line and
// paragraph separators; what is left is counted and stored byte for byte.
TEST_F(FrmAddWigganScoreTest, NamesAreComposedAndFreeOfHiddenCharacters) {
    struct Case {
        const char* what;
        QString pasted;
        std::string stored; // Windows-1252
    };
    const Case cases[] = {
        {"e and a combining acute", QStringLiteral("Rene\u0301"), "Ren\xE9"},
        {"o and a combining diaeresis", QStringLiteral("Zoe\u0308"), "Zo\xEB"},
        {"left-to-right and right-to-left marks", QStringLiteral("A\u200EB\u200F"), "AB"},
        {"embeddings, overrides and their end", QStringLiteral("\u202A\u202B\u202D\u202EAnn\u202C"),
         "Ann"},
        {"isolates", QStringLiteral("\u2066L\u2067e\u2068e\u2069"), "Lee"},
        {"byte-order mark", QStringLiteral("\uFEFFBo"), "Bo"},
        {"zero-width space, non-joiner, joiner, word joiner",
         QStringLiteral("Zero\u200B\u200C\u200D\u2060Width"), "ZeroWidth"},
        {"line and paragraph separators", QStringLiteral("Line\u2028Para\u2029"), "LinePara"},
        {"hidden characters do not count toward 20",
         QStringLiteral("ABCDEFGHIJ\u200E\u200E\u200E\u200E\u200EKLMNOPQRSTUV"),
         "ABCDEFGHIJKLMNOPQRST"},
        {"composed accents count once", QStringLiteral("e\u0301").repeated(21),
         std::string(20, '\xE9')},
        {"soft hyphen is in the code page and stays", QStringLiteral("A\u00ADB"),
         "A\xAD"
         "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeFile(dir.path(), before);
        auto dlg = open(ScoreValue::fromWhole(5000));
        const auto run = test::execAndDrive(*dlg, [&] {
            QApplication::clipboard()->setText(c.pasted);
            dlg->txtFirstName->setFocus();
            test::pressKey(Qt::Key_V, Qt::ControlModifier);
            dlg->txtLastName->setFocus();
            QApplication::clipboard()->setText(c.pasted);
            test::pressKey(Qt::Key_V, Qt::ControlModifier);
            test::pressKey(Qt::Key_Return);
        });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(slot(0), test::recordBytes(c.stored, c.stored, ScoreValue::fromWhole(5000)));
    }
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(FrmAddWigganScoreTest, OverrideDoesNotReverseTheShownName) {
    // A right-to-left override typed before a name is dropped, so the box shows the name as it
    // was typed.
    auto dlg = open(ScoreValue::fromWhole(5000));
    ASSERT_TRUE(test::showActive(*dlg));
    dlg->txtFirstName->setFocus();
    for (const QChar c : QStringLiteral("\u202EAnn")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(dlg->txtFirstName, &press);
    }
    EXPECT_EQ(dlg->txtFirstName->text(), QStringLiteral("Ann"));
    EXPECT_EQ(dlg->txtFirstName->cursorPosition(), 3);
}

TEST_F(FrmAddWigganScoreTest, FileDeletedDuringTheNameEntryKeepsTheNewEntry) {
    // A score file deleted while the name is typed is seeded again when OK is pressed, and holds
    // the seeded entries with the new one over the first of them.
    auto dlg = open(ScoreValue::fromWhole(5000));
    const auto run = test::execAndDrive(*dlg, [&] {
        ASSERT_TRUE(QFile::remove(test::scoreFilePath(dir.path())));
        QTest::keyClicks(dlg->txtFirstName, "Ann");
        test::pressKey(Qt::Key_Tab);
        QTest::keyClicks(dlg->txtLastName, "Lee");
        test::pressKey(Qt::Key_Return);
    });
    EXPECT_FALSE(run.leftOpen);
    QByteArray expected = test::scoreFileBytes({{"Dovi", "Kalmetu", ScoreValue::fromWhole(1000)},
                                                {"Dovi", "Kalmetu", ScoreValue::fromWhole(1000)},
                                                {"Dovi", "Kalmetu", ScoreValue::fromWhole(1000)}});
    expected.replace(SlotStart, SlotBytes,
                     test::recordBytes("Ann", "Lee", ScoreValue::fromWhole(5000)));
    EXPECT_EQ(test::readFile(dir.path()), expected);
    EXPECT_TRUE(reporter.messages.empty());
}

// The limit counts characters: 12 emoji are 12 characters (24 UTF-16 units) and all stay, 25
// are cut to 20, and a name of 12 emoji is stored as 12 "?" in its 20-character field.
TEST_F(FrmAddWigganScoreTest, LimitCountsCharactersNotUtf16Units) {
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    ASSERT_EQ(emoji.size(), 2);
    auto dlg = open(ScoreValue::fromWhole(5000));
    const auto run = test::execAndDrive(*dlg, [&] {
        QLineEdit* first = dlg->txtFirstName;
        QApplication::clipboard()->setText(emoji.repeated(25));
        first->setFocus();
        test::pressKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(first->text(), emoji.repeated(20));
        // A cut that would split a pair keeps whole characters only.
        first->clear();
        QApplication::clipboard()->setText(QStringLiteral("a") + emoji.repeated(20));
        test::pressKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(first->text(), QStringLiteral("a") + emoji.repeated(19));

        first->clear();
        QApplication::clipboard()->setText(emoji.repeated(12));
        test::pressKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(first->text(), emoji.repeated(12));
        dlg->txtLastName->setFocus();
        QTest::keyClicks(dlg->txtLastName, "Smith");
        test::pressKey(Qt::Key_Return);
    });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(slot(0),
              test::recordBytes(std::string(12, '?'), "Smith", ScoreValue::fromWhole(5000)));
}

TEST_F(FrmAddWigganScoreTest, EqualScoreIsRefusedWithScoreIsLowAndFileUntouched) {
    // A score equal to the lowest kept one shows "Score is low" (title "wiggan", no icon, OK only,
    // wide enough for a window manager to show the whole title), records nothing and closes.
    auto dlg = open(ScoreValue::fromWhole(1000));
    Notice notice;
    const auto run = test::execAndDrive(*dlg, [&] {
        QTest::keyClicks(dlg->txtFirstName, "Ann");
        const auto answer = test::answerMessageBox(notice, dlg.get());
        dlg->cmdOk->click();
    });
    EXPECT_FALSE(run.leftOpen);
    ASSERT_TRUE(notice.shown);
    EXPECT_EQ(notice.text, "Score is low");
    EXPECT_EQ(notice.title, "wiggan");
    EXPECT_EQ(notice.icon, QMessageBox::NoIcon);
    EXPECT_EQ(notice.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_GE(notice.width, test::widthForTitle(notice.title));
    EXPECT_EQ(test::readFile(dir.path()), before);
    EXPECT_EQ(dlg->UserScore, ScoreValue{});
}

TEST_F(FrmAddWigganScoreTest, LowerScoreIsRefusedAndTheSmallestStepAboveIsRecorded) {
    // Any score at or below the lowest is refused; one ten-thousandth above it is recorded without
    // a notice.
    const ScoreValue lowest = ScoreValue::fromWhole(1000);
    struct Case {
        ScoreValue score;
        bool recorded;
    };
    const Case cases[] = {{ScoreValue::fromRaw(lowest.raw - 1), false},
                          {ScoreValue::fromWhole(-5), false},
                          {ScoreValue::fromRaw(lowest.raw + 1), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score.raw);
        test::writeFile(dir.path(), before);
        auto dlg = open(c.score);
        Notice notice;
        test::execAndDrive(*dlg, [&] {
            const auto answer = test::answerMessageBox(notice, dlg.get());
            dlg->cmdOk->click();
        });
        EXPECT_EQ(notice.shown, !c.recorded);
        const bool changed = test::readFile(dir.path()) != before;
        EXPECT_EQ(changed, c.recorded);
        if (c.recorded) {
            EXPECT_EQ(slot(0), test::recordBytes("", "", c.score));
        }
    }
}

TEST_F(FrmAddWigganScoreTest, EnterInEitherBoxRecordsLikeOk) {
    // OK is the default button, so Enter in the first or the last name box records the entry and
    // closes.
    for (int boxIndex : {0, 1}) {
        SCOPED_TRACE(boxIndex);
        test::writeFile(dir.path(), before);
        auto dlg = open(ScoreValue::fromWhole(4000));
        const auto run = test::execAndDrive(*dlg, [&] {
            dlg->txtFirstName->setText("Kim");
            dlg->txtLastName->setText("Ray");
            (boxIndex == 0 ? dlg->txtFirstName : dlg->txtLastName)->setFocus();
            test::pressKey(Qt::Key_Enter);
        });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(slot(0), test::recordBytes("Kim", "Ray", ScoreValue::fromWhole(4000)));
    }
}

TEST_F(FrmAddWigganScoreTest, FocusStartsOnFirstNameAndTabGoesToLastNameThenOk) {
    // The first name box has the focus at open; Tab moves to the last name, to OK and round again.
    auto dlg = open(ScoreValue::fromWhole(5000));
    ASSERT_TRUE(test::showActive(*dlg));
    EXPECT_EQ(test::focusIn(*dlg), dlg->txtFirstName);
    for (QWidget* expected :
         {static_cast<QWidget*>(dlg->txtLastName), static_cast<QWidget*>(dlg->cmdOk),
          static_cast<QWidget*>(dlg->txtFirstName)}) {
        test::pressKey(Qt::Key_Tab);
        EXPECT_EQ(test::focusIn(*dlg), expected) << expected->objectName().toStdString();
    }
}

TEST_F(FrmAddWigganScoreTest, EscapeDoesNothing) {
    // There is no cancel button: Escape in a box or on OK leaves the dialog open and the file
    // alone.
    auto dlg = open(ScoreValue::fromWhole(5000));
    ASSERT_TRUE(test::showActive(*dlg));
    for (QWidget* focus :
         {static_cast<QWidget*>(dlg->txtFirstName), static_cast<QWidget*>(dlg->txtLastName),
          static_cast<QWidget*>(dlg->cmdOk)}) {
        focus->setFocus();
        test::pressKey(Qt::Key_Escape);
        EXPECT_TRUE(dlg->isVisible()) << focus->objectName().toStdString();
    }
    EXPECT_EQ(dlg->UserScore, ScoreValue::fromWhole(5000));
    EXPECT_EQ(test::readFile(dir.path()), before);
}

TEST_F(FrmAddWigganScoreTest, ClosingAnyOtherWayRecordsNothingAndResetsTheScore) {
    // Closing the window without OK writes nothing, and the score is back to 0 afterwards.
    auto dlg = open(ScoreValue::fromWhole(5000));
    const auto run = test::execAndDrive(*dlg, [&] {
        dlg->txtFirstName->setText("Kim");
        dlg->close();
    });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(dlg->UserScore, ScoreValue{});
    EXPECT_EQ(test::readFile(dir.path()), before);
}

TEST_F(FrmAddWigganScoreTest, MissingFileIsSeededWhenTheDialogLoads) {
    // Loading the dialog opens the store, which seeds a missing file before anything is typed.
    ASSERT_TRUE(QFile::remove(test::scoreFilePath(dir.path())));
    auto dlg = open(ScoreValue::fromWhole(5000));
    const QByteArray seeded = test::readFile(dir.path());
    EXPECT_EQ(seeded.size(), 202);
    EXPECT_EQ(seeded.mid(SlotStart, SlotBytes),
              test::recordBytes("Dovi", "Kalmetu", ScoreValue::fromWhole(1000)));
}

TEST_F(FrmAddWigganScoreTest, StoreFailuresAreLeftToTheStoreAndTheDialogStillCloses) {
    // When the file cannot be used the store reports its failures; the failed minimum of -1 lets
    // the score through and the dialog closes.
    const QString nowhere = QDir(dir.path()).filePath("no/such/folder");
    frmAddWigganScore dlg(nullptr, nowhere.toStdString(), reporter);
    dlg.UserScore = ScoreValue::fromWhole(100);
    const std::size_t onLoad = reporter.messages.size();
    EXPECT_GT(onLoad, 0u);
    Notice notice;
    const auto run = test::execAndDrive(dlg, [&] {
        const auto answer = test::answerMessageBox(notice, &dlg);
        dlg.cmdOk->click();
    });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_FALSE(notice.shown);
    EXPECT_GT(reporter.messages.size(), onLoad);
    EXPECT_FALSE(QFile::exists(test::scoreFilePath(nowhere)));
}

TEST_F(FrmAddWigganScoreTest, ControlsAreLaidOutAsTabled) {
    // Both boxes, their labels, the rule and the default OK are in place; the frame itself is
    // checked with every dialog's in FixedDialog_test.
    auto dlg = open(ScoreValue::fromWhole(5000));

    EXPECT_EQ(dlg->txtFirstName->objectName(), "txtFirstName");
    EXPECT_EQ(dlg->txtFirstName->geometry(), QRect(60, 4, 121, 19));
    EXPECT_EQ(dlg->txtLastName->objectName(), "txtLastName");
    EXPECT_EQ(dlg->txtLastName->geometry(), QRect(60, 28, 121, 19));
    EXPECT_TRUE(dlg->txtFirstName->text().isEmpty());
    EXPECT_TRUE(dlg->txtLastName->text().isEmpty());
    EXPECT_EQ(dlg->cmdOk->geometry(), QRect(59, 60, 65, 25));
    EXPECT_TRUE(dlg->cmdOk->isDefault());

    QMap<QString, QRect> labels;
    for (QLabel* label : dlg->findChildren<QLabel*>())
        labels[label->text()] = label->geometry();
    EXPECT_EQ(labels.value("Firstname :"), QRect(4, 8, 51, 13));
    EXPECT_EQ(labels.value("Lastname :"), QRect(4, 32, 52, 13));

    QFrame* rule = nullptr;
    for (QFrame* frame : dlg->findChildren<QFrame*>())
        if (frame->frameShape() == QFrame::HLine)
            rule = frame;
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->geometry(), QRect(0, 52, 181, 5));
}

} // namespace
} // namespace wiggan
