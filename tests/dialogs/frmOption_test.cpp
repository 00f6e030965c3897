// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmOption.h"

#include "support/Widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace wiggan {
namespace {

QStringList items(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

void clickOn(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

class FrmOptionTest : public ::testing::Test {
protected:
    frmOption dlg{nullptr};
};

TEST_F(FrmOptionTest, OpensInMultiLevelModeWithTwentyMiceAndMediumSpeed) {
    // A fresh dialog offers multi-level mode with the mice list on "20" and the speed list,
    // disabled, on "Medium".
    EXPECT_TRUE(dlg.optLevel->isChecked());
    EXPECT_FALSE(dlg.optNoLevel->isChecked());
    EXPECT_TRUE(dlg.cboMouseNumber->isEnabled());
    EXPECT_FALSE(dlg.cboSpeed->isEnabled());
    EXPECT_EQ(items(dlg.cboSpeed),
              QStringList({"Very Slow", "Slow", "Medium", "Fast", "Very Fast"}));
    EXPECT_EQ(items(dlg.cboMouseNumber), QStringList({"5", "10", "15", "20"}));
    EXPECT_EQ(dlg.cboSpeed->currentIndex(), 2);
    EXPECT_EQ(dlg.cboMouseNumber->currentText(), "20");
}

TEST_F(FrmOptionTest, PlacesEveryControlWhereTabled) {
    // Each control has its name, caption, position and size; the frame holds the six choice
    // controls.
    auto* frame = qobject_cast<QGroupBox*>(dlg.optLevel->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Options");
    EXPECT_EQ(frame->geometry(), QRect(4, 0, 241, 65));

    struct Placement {
        QWidget* widget;
        const char* name;
        QRect rect;
        QWidget* parent;
    };
    const Placement table[] = {
        {dlg.optLevel, "optLevel", {8, 16, 77, 17}, frame},
        {dlg.optNoLevel, "optNoLevel", {8, 36, 77, 17}, frame},
        {dlg.lblMouseEaten, "lblMouseEaten", {84, 16, 85, 13}, frame},
        {dlg.lblWigganSpeed, "lblWigganSpeed", {84, 40, 85, 13}, frame},
        {dlg.cboMouseNumber, "cboMouseNumber", {172, 12, 65, 21}, frame},
        {dlg.cboSpeed, "cboSpeed", {172, 36, 65, 21}, frame},
        {dlg.cmdOk, "cmdOk", {91, 72, 65, 25}, &dlg},
    };
    for (const Placement& p : table) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.widget->objectName(), p.name);
        EXPECT_EQ(p.widget->geometry(), p.rect);
        EXPECT_EQ(p.widget->parentWidget(), p.parent);
    }
    EXPECT_EQ(dlg.optLevel->text(), "Multi level");
    EXPECT_EQ(dlg.optNoLevel->text(), "Simple");
    EXPECT_EQ(dlg.lblMouseEaten->text(), "Mouse Numbers :");
    EXPECT_EQ(dlg.lblWigganSpeed->text(), "Wiggan Speed :");
    EXPECT_EQ(dlg.cmdOk->text(), "OK");
    EXPECT_TRUE(dlg.cmdOk->isDefault());
}

TEST_F(FrmOptionTest, FocusChainFollowsTheTabledOrder) {
    // The focus chain runs optLevel, cboMouseNumber, optNoLevel, cboSpeed, cmdOk and back.
    const std::vector<QWidget*> order = {dlg.optLevel, dlg.cboMouseNumber, dlg.optNoLevel,
                                         dlg.cboSpeed, dlg.cmdOk,          dlg.optLevel};
    std::vector<QWidget*> chain = {dlg.optLevel};
    for (QWidget* w = dlg.optLevel->nextInFocusChain(); chain.size() < order.size();
         w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus && w != &dlg)
            chain.push_back(w);
    }
    EXPECT_EQ(chain, order);
}

TEST_F(FrmOptionTest, TabStopsAtTheChosenOptionAndTheEnabledList) {
    // Focus starts on optLevel; Tab visits the chosen option button, the enabled list and OK,
    // skipping the other option and the disabled list.
    ASSERT_TRUE(test::showActive(dlg));
    EXPECT_EQ(test::focusIn(dlg), dlg.optLevel);
    auto walk = [this](const std::vector<QWidget*>& expectedStops) {
        for (QWidget* expected : expectedStops) {
            test::pressKey(Qt::Key_Tab);
            EXPECT_EQ(test::focusIn(dlg), expected) << expected->objectName().toStdString();
        }
    };
    walk({dlg.cboMouseNumber, dlg.cmdOk, dlg.optLevel});

    clickOn(dlg.optNoLevel);
    EXPECT_EQ(test::focusIn(dlg), dlg.optNoLevel);
    walk({dlg.cboSpeed, dlg.cmdOk, dlg.optNoLevel});

    test::pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(test::focusIn(dlg), dlg.cmdOk);
}

TEST_F(FrmOptionTest, EnterAtOnceGivesMultiLevelWithTwentyMice) {
    // Pressing Enter straight away presses the default OK, which hides the dialog with the initial
    // choice.
    const auto run = test::execAndDrive(dlg, [] { test::pressKey(Qt::Key_Return); });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(dlg.optLevel->isChecked());
    EXPECT_EQ(dlg.cboMouseNumber->currentText().toInt(), 20);
}

TEST_F(FrmOptionTest, SimpleWithFastGivesSpeedPositionThree) {
    // Choosing "Simple" by mouse, moving the speed list to "Fast" and clicking OK gives simple mode
    // at position 3.
    const auto run = test::execAndDrive(dlg, [this] {
        clickOn(dlg.optNoLevel);
        dlg.cboSpeed->setFocus();
        test::pressKey(Qt::Key_Down);
        clickOn(dlg.cmdOk);
    });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(run.result, QDialog::Accepted);
    EXPECT_FALSE(dlg.optLevel->isChecked());
    EXPECT_TRUE(dlg.optNoLevel->isChecked());
    EXPECT_EQ(dlg.cboSpeed->currentIndex(), 3);
    EXPECT_EQ(dlg.cboSpeed->currentText(), "Fast");
}

TEST_F(FrmOptionTest, SimpleWithUntouchedSpeedGivesMedium) {
    // Choosing "Simple" and pressing Enter without touching the speed list gives position 2.
    const auto run = test::execAndDrive(dlg, [this] {
        clickOn(dlg.optNoLevel);
        test::pressKey(Qt::Key_Enter);
    });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_TRUE(dlg.optNoLevel->isChecked());
    EXPECT_EQ(dlg.cboSpeed->currentIndex(), 2);
}

TEST_F(FrmOptionTest, EachOptionButtonEnablesOnlyItsOwnList) {
    // Whichever way an option button gets chosen (mouse, arrow key, Space), only its own list is
    // enabled and the other keeps its choice.
    ASSERT_TRUE(test::showActive(dlg));
    dlg.cboMouseNumber->setCurrentIndex(1);

    struct Step {
        const char* how;
        std::function<void()> act;
        bool multiLevel;
    };
    const Step steps[] = {
        {"click Simple", [this] { clickOn(dlg.optNoLevel); }, false},
        {"click Multi level", [this] { clickOn(dlg.optLevel); }, true},
        {"arrow down to Simple",
         [this] {
             dlg.optLevel->setFocus();
             test::pressKey(Qt::Key_Down);
         },
         false},
        {"arrow up to Multi level",
         [this] {
             dlg.optNoLevel->setFocus();
             test::pressKey(Qt::Key_Up);
         },
         true},
        {"Space on Simple",
         [this] {
             dlg.optNoLevel->setFocus();
             test::pressKey(Qt::Key_Space);
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.how);
        step.act();
        EXPECT_EQ(dlg.optLevel->isChecked(), step.multiLevel);
        EXPECT_EQ(dlg.optNoLevel->isChecked(), !step.multiLevel);
        EXPECT_EQ(dlg.cboMouseNumber->isEnabled(), step.multiLevel);
        EXPECT_EQ(dlg.cboSpeed->isEnabled(), !step.multiLevel);
        EXPECT_EQ(dlg.cboMouseNumber->currentText(), "10");
        EXPECT_EQ(dlg.cboSpeed->currentText(), "Medium");
    }
}

TEST_F(FrmOptionTest, EscapeLeavesTheDialogOpen) {
    // There is no cancel button: Escape, wherever the focus is, neither closes nor changes
    // anything.
    ASSERT_TRUE(test::showActive(dlg));
    for (QWidget* focus :
         {static_cast<QWidget*>(dlg.optLevel), static_cast<QWidget*>(dlg.cboMouseNumber),
          static_cast<QWidget*>(dlg.cmdOk)}) {
        focus->setFocus();
        test::pressKey(Qt::Key_Escape);
        EXPECT_TRUE(dlg.isVisible()) << focus->objectName().toStdString();
    }
    EXPECT_TRUE(dlg.optLevel->isChecked());
    EXPECT_EQ(dlg.cboMouseNumber->currentText(), "20");
}

TEST_F(FrmOptionTest, ListsTakeNoTypedText) {
    // Both lists are fixed: typing into them adds no item and never leaves a text outside the list.
    ASSERT_TRUE(test::showActive(dlg));
    for (QComboBox* box : {dlg.cboMouseNumber, dlg.cboSpeed}) {
        EXPECT_FALSE(box->isEditable());
        EXPECT_EQ(box->lineEdit(), nullptr);
    }
    const QStringList before = items(dlg.cboMouseNumber);
    dlg.cboMouseNumber->setFocus();
    QTest::keyClicks(dlg.cboMouseNumber, "77");
    EXPECT_EQ(items(dlg.cboMouseNumber), before);
    EXPECT_TRUE(before.contains(dlg.cboMouseNumber->currentText()));
}

TEST_F(FrmOptionTest, OptionsHandBackTheChoicesAsTheyStand) {
    // One value carries the mode, the mice per level read as a number and the speed position,
    // whichever list the mode uses; the untouched dialog gives multi-level, 20 mice, "Medium".
    EXPECT_EQ(dlg.options(), (wiggan::Options{true, 20, 2}));
    const auto run = test::execAndDrive(dlg, [this] {
        dlg.cboMouseNumber->setFocus();
        test::pressKey(Qt::Key_Home); // "5"
        clickOn(dlg.optNoLevel);
        dlg.cboSpeed->setFocus();
        test::pressKey(Qt::Key_End); // "Very Fast"
        test::pressKey(Qt::Key_Return);
    });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(dlg.options(), (wiggan::Options{false, 5, 4}));
    clickOn(dlg.optLevel);
    dlg.cboMouseNumber->setCurrentIndex(2);
    EXPECT_EQ(dlg.options(), (wiggan::Options{true, 15, 4}));
}

} // namespace
} // namespace wiggan
