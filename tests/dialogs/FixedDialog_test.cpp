// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/FixedDialog.h"

#include "support/widgets.h"

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace wiggan {
namespace {

class ProbeDialog : public FixedDialog {
public:
    ProbeDialog(CloseBox closeBox, EscapeKey escape)
        : FixedDialog(nullptr, QStringLiteral("Probe"), QSize(200, 80), closeBox, escape) {
        addOkButton(QRect(60, 40, 65, 25));
    }
};

struct Case {
    const char* name;
    CloseBox closeBox;
    EscapeKey escape;
};

void PrintTo(const Case& settings, std::ostream* out) {
    *out << settings.name;
}

class FixedDialogTest : public ::testing::TestWithParam<Case> {};

// The dialog keeps its client size and title, has a close box and system menu only when asked,
// never a minimise or maximise button, and its OK button is named cmdOk.
TEST_P(FixedDialogTest, FrameFollowsItsSettings) {
    ProbeDialog dialog(GetParam().closeBox, GetParam().escape);
    EXPECT_EQ(dialog.windowTitle(), "Probe");
    EXPECT_EQ(dialog.minimumSize(), QSize(200, 80));
    EXPECT_EQ(dialog.maximumSize(), QSize(200, 80));
    const Qt::WindowFlags flags = dialog.windowFlags();
    const bool closeBox = GetParam().closeBox == CloseBox::Present;
    EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), closeBox);
    EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), closeBox);
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    ASSERT_NE(dialog.cmdOk, nullptr);
    EXPECT_EQ(dialog.cmdOk->objectName(), "cmdOk");
    EXPECT_EQ(dialog.cmdOk->text(), "OK");
}

// Escape presses OK where OK is the cancel button and does nothing elsewhere; it never rejects.
TEST_P(FixedDialogTest, EscapePressesOkOrNothing) {
    ProbeDialog dialog(GetParam().closeBox, GetParam().escape);
    QSignalSpy clicks(dialog.cmdOk, &QPushButton::clicked);
    const auto run = test::execAndDrive(dialog, [] { test::pressKey(Qt::Key_Escape); });
    if (GetParam().escape == EscapeKey::PressesOk) {
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(run.result, QDialog::Accepted);
        EXPECT_EQ(clicks.count(), 1);
    } else {
        EXPECT_TRUE(run.leftOpen);
        EXPECT_EQ(clicks.count(), 0);
    }
}

// OK accepts the dialog, and the dialog is centred on the screen when shown.
TEST_P(FixedDialogTest, OkAcceptsAndTheDialogIsCentred) {
    ProbeDialog dialog(GetParam().closeBox, GetParam().escape);
    bool centred = false;
    const auto run = test::execAndDrive(dialog, [&] {
        centred = test::centredOnScreen(dialog);
        dialog.cmdOk->click();
    });
    EXPECT_TRUE(centred);
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(run.result, QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FixedDialogTest,
    ::testing::Values(Case{"NoCloseBoxEscapeIgnored", CloseBox::None, EscapeKey::Ignored},
                      Case{"CloseBoxEscapeIgnored", CloseBox::Present, EscapeKey::Ignored},
                      Case{"CloseBoxEscapePressesOk", CloseBox::Present, EscapeKey::PressesOk}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace wiggan
