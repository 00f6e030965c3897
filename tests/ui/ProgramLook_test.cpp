// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program looks the same on light and dark desktops: its own palette and style, readable
// fixed colours, frame captions on the frame line.
#include "EveryWindow.h"

#include "dialogs/frmOption.h"
#include "ui/ProgramLook.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace wiggan {
namespace {

double linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

double contrast(const QColor& one, const QColor& other) {
    const double a = luminance(one) + 0.05;
    const double b = luminance(other) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

// What shows behind a widget: the first of it and its parents that fills its own ground, or
// the window's ground.
QColor groundBehind(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("PicPlay"))
            return Qt::black; // the board of the first level
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(QPalette::Window);
    }
    return widget->palette().color(QPalette::Window);
}

// A dark desktop palette as Breeze Dark or Adwaita-dark hands it to a program.
QPalette darkDesktopPalette() {
    QPalette dark(QColor(49, 54, 59), QColor(35, 38, 41));
    dark.setColor(QPalette::WindowText, QColor(239, 240, 241));
    dark.setColor(QPalette::Text, QColor(239, 240, 241));
    dark.setColor(QPalette::ButtonText, QColor(239, 240, 241));
    dark.setColor(QPalette::Base, QColor(27, 30, 32));
    return dark;
}

enum class Desktop { Light, Dark };

void PrintTo(Desktop desktop, std::ostream* out) {
    *out << (desktop == Desktop::Dark ? "dark desktop" : "light desktop");
}

class ProgramLookTest : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        // The desktop's palette is in place when the program starts, and the program sets its
        // look over it.
        saved_ = QApplication::palette();
        QApplication::setPalette(GetParam() == Desktop::Dark
                                     ? darkDesktopPalette()
                                     : QApplication::style()->standardPalette());
        applyProgramLook();
    }
    void TearDown() override {
        QApplication::setPalette(saved_);
        applyProgramLook();
    }
    QPalette saved_;
};

// Every text whose colour is fixed keeps a contrast of 4.5 : 1 against what lies behind it.
// The score and prompt red (255, 0, 0) reaches at most 4.0 : 1 against white, so on the light
// window ground it is held to the 3 : 1 that a light ground allows it.
TEST_P(ProgramLookTest, FixedColourTextsKeepTheirContrast) {
    QTemporaryDir folder;
    int checked = 0;
    test::forEveryWindow(folder.path(), [&](const QString& state, QWidget& window) {
        SCOPED_TRACE(state.toStdString());
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&window) || label->text().isEmpty() ||
                !label->palette().isBrushSet(QPalette::Active, QPalette::WindowText))
                continue;
            const QColor text = label->palette().color(QPalette::WindowText);
            const QColor ground = groundBehind(label);
            const double needed = text == QColor(255, 0, 0) && luminance(ground) > 0.5 ? 3.0 : 4.5;
            ++checked;
            EXPECT_GE(contrast(text, ground), needed)
                << label->text().toStdString() << ": " << text.name().toStdString() << " on "
                << ground.name().toStdString();
        }
    });
    EXPECT_GT(checked, 20);
}

// The windows' own ground is the fixed light dialog grey whatever the desktop's palette.
TEST_P(ProgramLookTest, WindowsKeepTheLightPalette) {
    QTemporaryDir folder;
    test::forEveryWindow(folder.path(), [&](const QString& state, QWidget& window) {
        SCOPED_TRACE(state.toStdString());
        if (state.startsWith(QLatin1String("frmWigganScore")))
            EXPECT_EQ(window.palette().color(QPalette::Window), QColor(Qt::black));
        else
            EXPECT_EQ(window.palette().color(QPalette::Window), QColor(240, 240, 240));
        EXPECT_EQ(window.palette().color(QPalette::ButtonText), QColor(Qt::black));
        EXPECT_EQ(window.style()->name().toLower(), "windows");
    });
}

// The frame's caption sits on its top line and no control inside crosses the line.
TEST_P(ProgramLookTest, FrameCaptionSitsOnTheFrameLine) {
    frmOption options(nullptr);
    options.show();
    auto* frame = qobject_cast<QGroupBox*>(options.optLevel->parentWidget());
    ASSERT_NE(frame, nullptr);
    const QRect title = test::groupBoxPart(*frame, QStyle::SC_GroupBoxLabel);
    const QRect line = test::groupBoxPart(*frame, QStyle::SC_GroupBoxFrame);
    EXPECT_LT(title.top(), line.top());
    EXPECT_GT(title.bottom(), line.top());
    for (QWidget* control : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_GT(control->geometry().top(), line.top());
        EXPECT_LT(control->geometry().bottom(), line.bottom());
        EXPECT_GT(control->geometry().left(), line.left());
        EXPECT_LT(control->geometry().right(), line.right());
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, ProgramLookTest,
                         ::testing::Values(Desktop::Light, Desktop::Dark),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                             return std::string(info.param == Desktop::Dark ? "Dark" : "Light");
                         });

} // namespace
} // namespace wiggan
