// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/ScoreFileDialog.h"

#include "support/Widgets.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace wiggan {
namespace {

// Counts its loads and unloads and tells whether the store is open.
class ProbeDialog : public ScoreFileDialog {
public:
    ProbeDialog(const std::string& folder, ScoreFailureReporter& reporter)
        : ScoreFileDialog(nullptr, QStringLiteral("Probe"), QSize(200, 80), CloseBox::None,
                          EscapeKey::Ignored, folder, reporter) {
        addOkButton(QRect(60, 40, 65, 25));
        Form_Load();
    }

    bool storeOpen() const { return store_ != nullptr; }

    int loads = 0;
    int unloads = 0;

protected:
    void Form_Load() override {
        ScoreFileDialog::Form_Load();
        ++loads;
    }
    void Form_Unload() override {
        ScoreFileDialog::Form_Unload();
        ++unloads;
    }
};

class ScoreFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QTemporaryDir folder;
    test::RecordingReporter reporter;
};

// Loading opens the store, which seeds a missing score file before the dialog is shown.
TEST_F(ScoreFileDialogTest, LoadingOpensTheStore) {
    ProbeDialog dialog(folder.path().toStdString(), reporter);
    EXPECT_TRUE(dialog.storeOpen());
    EXPECT_EQ(dialog.loads, 1);
    EXPECT_TRUE(QFile::exists(test::scoreFilePath(folder.path())));
    EXPECT_TRUE(reporter.messages.empty());
}

// Showing the dialog the first time keeps the store of its load; ending it, by OK or by
// closing, lets the store go once.
TEST_F(ScoreFileDialogTest, EndingLetsTheStoreGo) {
    for (bool byOk : {true, false}) {
        SCOPED_TRACE(byOk ? "OK" : "close");
        ProbeDialog dialog(folder.path().toStdString(), reporter);
        const auto run = test::execAndDrive(dialog, [&] {
            EXPECT_EQ(dialog.loads, 1);
            if (byOk)
                dialog.cmdOk->click();
            else
                dialog.close();
        });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_FALSE(dialog.storeOpen());
        EXPECT_EQ(dialog.unloads, 1);
    }
}

// Shown again after it ended, the dialog loads afresh, as a new dialog would.
TEST_F(ScoreFileDialogTest, ShowingAgainLoadsAfresh) {
    ProbeDialog dialog(folder.path().toStdString(), reporter);
    test::execAndDrive(dialog, [&] { dialog.cmdOk->click(); });
    ASSERT_FALSE(dialog.storeOpen());
    bool openWhileShown = false;
    const auto run = test::execAndDrive(dialog, [&] {
        openWhileShown = dialog.storeOpen();
        dialog.cmdOk->click();
    });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_TRUE(openWhileShown);
    EXPECT_EQ(dialog.loads, 2);
    EXPECT_EQ(dialog.unloads, 2);
}

} // namespace
} // namespace wiggan
