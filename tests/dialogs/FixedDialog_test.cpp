// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/FixedDialog.h"

#include "support/Widgets.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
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

// Each of the game's five dialogs, as built by its own class.
class EveryDialogTest : public ::testing::TestWithParam<test::DialogKind> {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    std::unique_ptr<FixedDialog> make(QWidget* parent = nullptr) {
        return GetParam().make(parent, folder.path().toStdString(), reporter);
    }

    QTemporaryDir folder;
    test::RecordingReporter reporter;
};

// Each dialog has its caption and fixed client size, a title bar, a close box and system menu
// exactly where it has a close box, and never a minimise or maximise button.
TEST_P(EveryDialogTest, HasItsCaptionFixedSizeAndCloseBoxOrNone) {
    const auto dialog = make();
    EXPECT_EQ(dialog->windowTitle(), GetParam().title);
    EXPECT_EQ(dialog->size(), GetParam().size);
    EXPECT_EQ(dialog->minimumSize(), GetParam().size);
    EXPECT_EQ(dialog->maximumSize(), GetParam().size);
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), GetParam().closeBox);
    EXPECT_EQ(flags.testFlag(Qt::WindowSystemMenuHint), GetParam().closeBox);
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// Each dialog has its OK button, named cmdOk and reading "OK".
TEST_P(EveryDialogTest, HasItsOkButton) {
    const auto dialog = make();
    ASSERT_NE(dialog->cmdOk, nullptr);
    EXPECT_EQ(dialog->cmdOk->objectName(), "cmdOk");
    EXPECT_EQ(dialog->cmdOk->text(), "OK");
    EXPECT_EQ(dialog->cmdOk->parentWidget(), dialog.get());
}

// Closing the window, as its close box or the window manager does, ends the dialog.
TEST_P(EveryDialogTest, ClosingTheWindowEndsIt) {
    const auto dialog = make();
    const auto run = test::execAndDrive(*dialog, [&] { dialog->close(); });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_FALSE(dialog->isVisible());
}

// Shown over a window in the corner of the screen, the dialog still sits in the middle of the
// screen.
TEST_P(EveryDialogTest, IsCentredOnTheScreenNotOnItsParent) {
    QWidget owner;
    owner.setGeometry(0, 0, 120, 90);
    owner.show();
    const auto child = make(&owner);
    ASSERT_TRUE(test::showActive(*child));
    EXPECT_TRUE(test::centredOnScreen(*child))
        << child->frameGeometry().x() << ", " << child->frameGeometry().y();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EveryDialogTest, ::testing::ValuesIn(test::everyDialog()),
                         test::dialogKindName);

} // namespace
} // namespace wiggan
