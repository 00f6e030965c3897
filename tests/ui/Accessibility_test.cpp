// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every control that takes the keyboard focus, in every window, has a name for assistive
// technology, read the way a screen reader reads it.
#include "EveryWindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

namespace wiggan {
namespace {

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The texts of the labels that the accessibility layer links to the control.
QStringList labelledBy(QWidget* widget) {
    QStringList texts;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (face == nullptr)
        return texts;
    for (const auto& relation : face->relations(QAccessible::Label))
        texts << relation.first->text(QAccessible::Name);
    return texts;
}

// A screen reader finds a name on every focusable control and on the board.
TEST(AccessibilityTest, EveryFocusableControlHasAName) {
    QTemporaryDir folder;
    std::map<QString, QString> named;
    std::map<QString, QStringList> labels;
    std::map<QString, QString> ownNames;
    test::forEveryWindow(folder.path(), [&](const QString& state, QWidget& window) {
        SCOPED_TRACE(state.toStdString());
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&window))
                continue;
            // The list's inner pop-up and the like belong to their control.
            if (widget->parentWidget() && qobject_cast<QComboBox*>(widget->parentWidget()))
                continue;
            const QString name = accessibleName(widget);
            EXPECT_FALSE(name.isEmpty())
                << widget->metaObject()->className() << " " << widget->objectName().toStdString();
            if (!widget->objectName().isEmpty()) {
                named[widget->objectName()] = name;
                labels[widget->objectName()] = labelledBy(widget);
                ownNames[widget->objectName()] = widget->accessibleName();
            }
        }
    });
    // The lists are named after their labels and linked to them; on Linux the accessibility
    // layer reads a closed list's name from its current item and its label from the link.
    EXPECT_EQ(ownNames["cboMouseNumber"], "Mouse Numbers");
    EXPECT_EQ(ownNames["cboSpeed"], "Wiggan Speed");
    EXPECT_TRUE(labels["cboMouseNumber"].contains("Mouse Numbers :"));
    EXPECT_TRUE(labels["cboSpeed"].contains("Wiggan Speed :"));
    EXPECT_TRUE(labels["txtFirstName"].contains("Firstname :"));
    EXPECT_TRUE(labels["txtLastName"].contains("Lastname :"));
    // The play surface is the board; the name boxes are named after their labels.
    EXPECT_EQ(named["PicPlay"], "Board");
    EXPECT_EQ(named["txtFirstName"], "Firstname");
    EXPECT_EQ(named["txtLastName"], "Lastname");
    EXPECT_EQ(named["cmdStartGame"], "New Game");
    EXPECT_EQ(named["optLevel"], "Multi level");
}

} // namespace
} // namespace wiggan
