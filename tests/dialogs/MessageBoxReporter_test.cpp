// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/MessageBoxReporter.h"

#include "support/Widgets.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace wiggan {
namespace {

using wiggan::test::SeenMessageBox;

TEST(MessageBoxReporterTest, ShowsEachFailureInAModalErrorBoxAndWaitsForOk) {
    // Every failure text appears as it is in a modal box titled "wiggan" with the error icon and
    // only OK, wide enough for a window manager to show the whole title, and the call returns
    // once OK is pressed.
    QWidget owner;
    MessageBoxReporter reporter(&owner);
    for (const std::string description :
         {"Bad record number", "Overflow", "Permission denied: <Wiggan.dat>"}) {
        SCOPED_TRACE(description);
        SeenMessageBox seen;
        const auto answer = test::answerMessageBox(seen);
        reporter.reportFailure(description);
        ASSERT_TRUE(seen.shown);
        EXPECT_TRUE(seen.modal);
        EXPECT_EQ(seen.text, QString::fromStdString(description));
        EXPECT_EQ(seen.title, "wiggan");
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_GE(seen.width, test::widthForTitle(seen.title));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST(MessageBoxReporterTest, WorksWithoutAParentWindow) {
    // A reporter without a parent, or whose parent is gone, still shows its box and returns after
    // OK.
    auto owner = std::make_unique<QWidget>();
    MessageBoxReporter orphaned(owner.get());
    owner.reset();
    MessageBoxReporter parentless;
    for (MessageBoxReporter* reporter : {&orphaned, &parentless}) {
        bool shown = false;
        test::ModalAnswer answer([&shown](QWidget* modal) {
            shown = true;
            modal->close();
        });
        reporter->reportFailure("Disk full");
        EXPECT_TRUE(shown);
    }
}

} // namespace
} // namespace wiggan
