// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmNextLevel.h"

#include "support/Widgets.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace wiggan {
namespace {

QLabel* labelWithText(QWidget& parent, const QString& text) {
    for (QLabel* label : parent.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

class FrmNextLevelTest : public ::testing::Test {
protected:
    frmNextLevel dlg{nullptr};
};

TEST_F(FrmNextLevelTest, LabelsCarryTheirColoursFontsAndAlignment) {
    // The blue title sits at 4, 8 sized to its text; the red prompt is centred and wrapped in 225 x
    // 41 at 8, 36; both bold 16 px (12 pt).
    QLabel* title = labelWithText(dlg, "Level Completed Succesfuly!");
    QLabel* prompt = labelWithText(dlg, "Press OK when you ready to play next level.");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(prompt, nullptr);

    EXPECT_EQ(title->pos(), QPoint(4, 8));
    EXPECT_EQ(title->size(), title->sizeHint());
    EXPECT_GE(title->width(), QFontMetrics(title->font()).horizontalAdvance(title->text()));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(title->alignment().testFlag(Qt::AlignLeft));
    EXPECT_FALSE(title->wordWrap());

    EXPECT_EQ(prompt->geometry(), QRect(8, 36, 225, 41));
    EXPECT_EQ(prompt->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(prompt->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_TRUE(prompt->wordWrap());

    for (QLabel* label : {title, prompt}) {
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->font().pixelSize(), 16);
    }
}

TEST_F(FrmNextLevelTest, RuleAndOkButtonArePlacedAsTabled) {
    // A horizontal rule spans 0, 84 (237 x 5) and cmdOk, 18 px (13.5 pt) regular, sits centred at
    // 79, 96 (81 x 33).
    QFrame* rule = nullptr;
    for (QFrame* frame : dlg.findChildren<QFrame*>())
        if (frame->frameShape() == QFrame::HLine)
            rule = frame;
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->geometry(), QRect(0, 84, 237, 5));

    EXPECT_EQ(dlg.cmdOk->geometry(), QRect(79, 96, 81, 33));
    EXPECT_FALSE(dlg.cmdOk->font().bold());
    EXPECT_EQ(dlg.cmdOk->font().pixelSize(), 18);
    EXPECT_FALSE(dlg.cmdOk->isDefault());
}

TEST_F(FrmNextLevelTest, OkHoldsTheFocusSoEnterAndSpacePressIt) {
    // OK has the focus from the start, so Return, Enter or Space press it and close the dialog.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        frmNextLevel next(nullptr);
        QSignalSpy clicks(next.cmdOk, &QPushButton::clicked);
        QWidget* focusAtOpen = nullptr;
        const auto run = test::execAndDrive(next, [&] {
            focusAtOpen = test::focusIn(next);
            test::pressKey(key);
        });
        EXPECT_EQ(focusAtOpen, next.cmdOk);
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(clicks.count(), 1);
    }
}

TEST_F(FrmNextLevelTest, EscapeDoesNothing) {
    // OK is not the cancel button: Escape leaves the dialog open and OK unpressed.
    QSignalSpy clicks(dlg.cmdOk, &QPushButton::clicked);
    ASSERT_TRUE(test::showActive(dlg));
    test::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(clicks.count(), 0);
    test::pressKey(Qt::Key_Tab);
    EXPECT_EQ(test::focusIn(dlg), dlg.cmdOk);
}

} // namespace
} // namespace wiggan
