// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every caption of every window fits the box it is laid out in, with the built-in fonts alone,
// at the device pixel ratio the test runs at (CTest runs it at 1, 1.5 and 2). A build with
// WIGGAN_SYSTEM_FONTS runs the same test with the two installed families alone.
#include "EveryWindow.h"

#include "ui/Fonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace wiggan {
namespace {

QString describe(const QWidget* widget, const QString& text) {
    const QString name = widget->objectName().isEmpty()
                             ? QString::fromLatin1(widget->metaObject()->className())
                             : widget->objectName();
    return QStringLiteral("%1 \"%2\"").arg(name, text);
}

// The names in the high-score table are the player's own, up to 20 characters with their
// trailing spaces; they are cut at their box by design.
bool isPlayerName(const QWidget* widget) {
    return widget->objectName().startsWith(QStringLiteral("lblName(")) ||
           widget->objectName().startsWith(QStringLiteral("lblLastName("));
}

// The text must lie inside `room`, in the widget's own font as it resolves on this machine.
void expectFits(const QWidget* widget, const QString& text, const QRect& room, bool wrap = false) {
    const QFontMetrics metrics = widget->fontMetrics();
    EXPECT_TRUE(registerBuiltInFonts().contains(QFontInfo(widget->font()).family()))
        << describe(widget, text).toStdString() << " is set in "
        << QFontInfo(widget->font()).family().toStdString();
    if (wrap) {
        const QRect used = metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignHCenter, text);
        EXPECT_TRUE(room.contains(used))
            << describe(widget, text).toStdString() << " needs " << used.width() << " x "
            << used.height() << " in " << room.width() << " x " << room.height();
        return;
    }
    EXPECT_LE(metrics.horizontalAdvance(text), room.width())
        << describe(widget, text).toStdString() << " in a box " << room.width() << " wide";
    EXPECT_LE(metrics.height(), room.height())
        << describe(widget, text).toStdString() << " in a box " << room.height() << " high";
}

QRect buttonContents(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QStyle::SubElement contents = qobject_cast<const QRadioButton*>(button)
                                            ? QStyle::SE_RadioButtonContents
                                            : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(contents, &option, button);
}

// The closed list draws its current item one pixel inside the edit field on either side.
QRect listTextRoom(const QComboBox* list) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    return field.adjusted(1, 0, -1, 0);
}

void expectCaptionsFit(QWidget& window) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty() || isPlayerName(label))
                continue;
            expectFits(label, label->text(), label->contentsRect(), label->wordWrap());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty())
                expectFits(button, button->text(), buttonContents(button));
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                expectFits(list, list->itemText(i), listTextRoom(list));
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            const QRect title = test::groupBoxPart(*frame, QStyle::SC_GroupBoxLabel);
            EXPECT_TRUE(frame->rect().contains(title));
            expectFits(frame, frame->title(), title);
        }
    }
}

// Every label, button, option button, list item and frame caption of every window fits the
// room the style gives its text.
TEST(FontsTest, EveryCaptionFitsItsBox) {
    SCOPED_TRACE(
        QStringLiteral("device pixel ratio %1").arg(qApp->devicePixelRatio()).toStdString());
    QTemporaryDir folder;
    int visited = 0;
    test::forEveryWindow(folder.path(), [&](const QString& state, QWidget& window) {
        SCOPED_TRACE(state.toStdString());
        ++visited;
        expectCaptionsFit(window);
    });
    EXPECT_EQ(visited, 8 + 2 + 2 + 3 + 3);
}

// Where the test runs with no fonts of the system, the windows still get the built-in faces.
TEST(FontsTest, BuiltInFacesAreRegistered) {
    const QStringList families = registerBuiltInFonts();
    EXPECT_TRUE(families.contains(QStringLiteral("Liberation Sans")));
    EXPECT_TRUE(families.contains(QStringLiteral("League Spartan")));
    EXPECT_EQ(QFontInfo(programFont()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(programFont()).pixelSize(), 11);
    EXPECT_EQ(QFontInfo(endMessageFont()).pixelSize(), 48);
    EXPECT_TRUE(QFontInfo(endMessageFont()).bold());
}

// The faces are compiled in unless the build takes the system's; then none of them is.
TEST(FontsTest, FacesAreBuiltInUnlessTheSystemsAreUsed) {
    for (const char* face : {":/fonts/LiberationSans-Regular.ttf",
                             ":/fonts/LiberationSans-Bold.ttf", ":/fonts/LeagueSpartan-Bold.otf"}) {
#ifdef WIGGAN_SYSTEM_FONTS
        EXPECT_FALSE(QFile::exists(QLatin1String(face))) << face;
#else
        EXPECT_TRUE(QFile::exists(QLatin1String(face))) << face;
#endif
    }
}

} // namespace
} // namespace wiggan
