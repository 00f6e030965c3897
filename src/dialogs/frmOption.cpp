// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmOption.h"

#include "dialogs/DialogSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace wiggan {

// There is no cancel button, so Escape must not close the dialog. OK only hides it: the main
// window still reads the controls before it destroys the dialog.
frmOption::frmOption(QWidget* parent)
    : FixedDialog(parent, QStringLiteral("Wiggan"), QSize(246, 102), CloseBox::None,
                  EscapeKey::Ignored) {
    // The option buttons share this frame, which makes them one exclusive group.
    auto* frame = new QGroupBox(QStringLiteral("Options"), this);
    // Controls inside the frame are placed relative to it, so a left edge of 8 lands at 12 in the
    // dialog.
    frame->setGeometry(4, 0, 241, 65);

    optLevel = new QRadioButton(QStringLiteral("Multi level"), frame);
    optLevel->setObjectName(QStringLiteral("optLevel"));
    optLevel->setGeometry(8, 16, 77, 17);
    // Checked before the toggled signals are connected, so no handler runs for it.
    optLevel->setChecked(true);

    optNoLevel = new QRadioButton(QStringLiteral("Simple"), frame);
    optNoLevel->setObjectName(QStringLiteral("optNoLevel"));
    optNoLevel->setGeometry(8, 36, 77, 17);

    lblMouseEaten = new QLabel(QStringLiteral("Mouse Numbers :"), frame);
    lblMouseEaten->setObjectName(QStringLiteral("lblMouseEaten"));
    lblMouseEaten->setGeometry(84, 16, 85, 13);

    lblWigganSpeed = new QLabel(QStringLiteral("Wiggan Speed :"), frame);
    lblWigganSpeed->setObjectName(QStringLiteral("lblWigganSpeed"));
    lblWigganSpeed->setGeometry(84, 40, 85, 13);

    cboMouseNumber = new QComboBox(frame);
    cboMouseNumber->setObjectName(QStringLiteral("cboMouseNumber"));
    cboMouseNumber->setGeometry(172, 12, 65, 21);
    cboMouseNumber->setEditable(false);

    cboSpeed = new QComboBox(frame);
    cboSpeed->setObjectName(QStringLiteral("cboSpeed"));
    cboSpeed->setGeometry(172, 36, 65, 21);
    cboSpeed->setEditable(false);
    // Set by hand to match the initial "Multi level" choice, which reaches no handler.
    cboSpeed->setEnabled(false);

    // Screen readers name each list after its label.
    lblMouseEaten->setBuddy(cboMouseNumber);
    lblWigganSpeed->setBuddy(cboSpeed);
    cboMouseNumber->setAccessibleName(QStringLiteral("Mouse Numbers"));
    cboSpeed->setAccessibleName(QStringLiteral("Wiggan Speed"));

    addOkButton(QRect(91, 72, 65, 25));
    cmdOk->setDefault(true);

    // Each mode button is followed by the list it enables, and OK comes last.
    setTabOrder(optLevel, cboMouseNumber);
    setTabOrder(cboMouseNumber, optNoLevel);
    setTabOrder(optNoLevel, cboSpeed);
    setTabOrder(cboSpeed, cmdOk);

    // toggled also fires for the button being switched off, so each handler first tests whether
    // its own button is the checked one.
    connect(optLevel, &QRadioButton::toggled, this, &frmOption::optLevel_Click);
    connect(optNoLevel, &QRadioButton::toggled, this, &frmOption::optNoLevel_Click);

    FillChoices();
    optLevel->setFocus();
}

// Runs once, from the constructor: addItems appends, so a second call would double the entries.
// The order of the speeds matters because options() passes on the position, from 0 for "Very Slow"
// to 4 for "Very Fast".
void frmOption::FillChoices() {
    cboSpeed->addItems({QStringLiteral("Very Slow"), QStringLiteral("Slow"),
                        QStringLiteral("Medium"), QStringLiteral("Fast"),
                        QStringLiteral("Very Fast")});
    // The text must match an entry exactly: findText gives -1 otherwise, which would leave nothing
    // selected. "Medium" gives 2.
    cboSpeed->setCurrentIndex(cboSpeed->findText(QStringLiteral("Medium")));
    // The entries must stay plain numbers, as options() converts the selected text and not its
    // position.
    cboMouseNumber->addItems(
        {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20")});
    cboMouseNumber->setCurrentIndex(cboMouseNumber->findText(QStringLiteral("20")));
}

// Going from "Multi level" to "Simple" calls both handlers; this one then finds its button
// unchecked and leaves the lists to the other.
void frmOption::optLevel_Click() {
    if (optLevel->isChecked()) {
        cboSpeed->setEnabled(false);
        cboMouseNumber->setEnabled(true);
    }
}

void frmOption::optNoLevel_Click() {
    if (optNoLevel->isChecked()) {
        cboSpeed->setEnabled(true);
        cboMouseNumber->setEnabled(false);
    }
}

// Both lists are read whatever the mode, since a disabled list keeps its selection. Left
// untouched, the dialog yields multiLevel true, micePerLevel 20 and speedIndex 2.
Options frmOption::options() const {
    Options chosen;
    chosen.multiLevel = optLevel->isChecked();
    // The list is not editable and its largest entry is 20, so the narrowing loses nothing.
    chosen.micePerLevel = static_cast<std::int16_t>(cboMouseNumber->currentText().toInt());
    chosen.speedIndex = cboSpeed->currentIndex();
    return chosen;
}

} // namespace wiggan
