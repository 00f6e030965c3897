// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmAbout.h"

#include "support/Widgets.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace wiggan {
namespace {

class FrmAboutTest : public ::testing::Test {
protected:
    frmAbout dlg{nullptr};
};

TEST_F(FrmAboutTest, OkButtonIsBoldDefaultAndTheOnlyFocus) {
    // cmdOk sits at 63, 332 (109 x 33) in bold 18 px (13.5 pt), is the default button and the only
    // control that takes the focus.
    EXPECT_EQ(dlg.cmdOk->geometry(), QRect(63, 332, 109, 33));
    EXPECT_TRUE(dlg.cmdOk->font().bold());
    EXPECT_EQ(dlg.cmdOk->font().pixelSize(), 18);
    EXPECT_TRUE(dlg.cmdOk->isDefault());
    ASSERT_TRUE(test::showActive(dlg));
    EXPECT_EQ(test::focusIn(dlg), dlg.cmdOk);
    test::pressKey(Qt::Key_Tab);
    EXPECT_EQ(test::focusIn(dlg), dlg.cmdOk);
}

TEST_F(FrmAboutTest, EnterAndEscapeBothPressOk) {
    // OK is both default and cancel button, so Enter, Return and Escape each press it and close the
    // dialog.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        frmAbout about(nullptr);
        QSignalSpy clicks(about.cmdOk, &QPushButton::clicked);
        const auto run = test::execAndDrive(about, [key] { test::pressKey(key); });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_FALSE(about.isVisible());
    }
}

TEST_F(FrmAboutTest, CreditsPictureFillsTheWindowUnscaledFromTheTopLeft) {
    // The window shows the top-left 243 x 371 pixels of the 260 x 411 credits picture, pixel for
    // pixel.
    const QImage credits(":/credits/credits.png");
    if (credits.isNull())
        GTEST_SKIP() << "the credits picture is not built in";
    ASSERT_EQ(credits.size(), QSize(260, 411));
    dlg.cmdOk->hide();
    const QImage shown = dlg.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(243, 371));
    const QImage expected = credits.convertToFormat(QImage::Format_RGB32).copy(0, 0, 243, 371);
    EXPECT_TRUE(shown == expected);
}

} // namespace
} // namespace wiggan
