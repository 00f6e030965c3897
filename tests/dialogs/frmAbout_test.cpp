// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmAbout.h"

#include "support/widgets.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using wiggan::test::execAndDrive;
using wiggan::test::focusIn;
using wiggan::test::pressKey;
using wiggan::test::showActive;

namespace wiggan {
namespace {

class FrmAboutTest : public ::testing::Test {
protected:
    frmAbout dlg{nullptr};
};

TEST_F(FrmAboutTest, HasItsCaptionFixedSizeAndCloseButton) {
    // The window is "Wiggan", 243 x 371, not resizable, with a close button and system menu but no
    // minimise or maximise.
    EXPECT_EQ(dlg.windowTitle(), "Wiggan");
    EXPECT_EQ(dlg.size(), QSize(243, 371));
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    const Qt::WindowFlags flags = dlg.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(FrmAboutTest, OkButtonIsBoldDefaultAndTheOnlyFocus) {
    // cmdOk sits at 63, 332 (109 x 33) in bold 18 px (13.5 pt), is the default button and the only
    // control that takes the focus.
    EXPECT_EQ(dlg.cmdOk->objectName(), "cmdOk");
    EXPECT_EQ(dlg.cmdOk->text(), "OK");
    EXPECT_EQ(dlg.cmdOk->geometry(), QRect(63, 332, 109, 33));
    EXPECT_TRUE(dlg.cmdOk->font().bold());
    EXPECT_EQ(dlg.cmdOk->font().pixelSize(), 18);
    EXPECT_TRUE(dlg.cmdOk->isDefault());
    ASSERT_TRUE(showActive(dlg));
    EXPECT_EQ(focusIn(dlg), dlg.cmdOk);
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusIn(dlg), dlg.cmdOk);
}

TEST_F(FrmAboutTest, EnterAndEscapeBothPressOk) {
    // OK is both default and cancel button, so Enter, Return and Escape each press it and close the
    // dialog.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        frmAbout about(nullptr);
        QSignalSpy clicks(about.cmdOk, &QPushButton::clicked);
        const auto run = execAndDrive(about, [key] { pressKey(key); });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_FALSE(about.isVisible());
    }
}

TEST_F(FrmAboutTest, CloseButtonClosesIt) {
    // Closing the window by its close button ends the dialog as OK does.
    const auto run = execAndDrive(dlg, [this] { dlg.close(); });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_FALSE(dlg.isVisible());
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

TEST_F(FrmAboutTest, IsCentredOnTheScreenNotOnItsParent) {
    // Shown over a window in the corner of the screen, the dialog still sits in the middle of the
    // screen.
    QWidget owner;
    owner.setGeometry(0, 0, 120, 90);
    owner.show();
    frmAbout child(&owner);
    ASSERT_TRUE(showActive(child));
    EXPECT_TRUE(test::centredOnScreen(child))
        << child.frameGeometry().x() << ", " << child.frameGeometry().y();
}

} // namespace
} // namespace wiggan
