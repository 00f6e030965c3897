// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmAddWigganScore.h"

#include "dialogs/DialogSupport.h"
#include "text/basFunctions.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace wiggan {

namespace {

constexpr char32_t SoftHyphen = 0xAD;

// Characters the player would not see: controls, invisible format characters (direction marks,
// zero-width ones, the byte-order mark) and the line and paragraph separators. The soft hyphen
// is a format character, but the code page has it.
bool isHidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           (QChar::category(c) == QChar::Other_Format && c != SoftHyphen);
}

// No hidden characters and at most NameLength characters (not UTF-16 units); a lone surrogate
// half goes too. Composed first, so "e" and an accent become the code page's "é".
class NameValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        const int composedBeforeCursor =
            static_cast<int>(input.left(pos).normalized(QString::NormalizationForm_C).size());
        input = input.normalized(QString::NormalizationForm_C);
        pos = std::min(composedBeforeCursor, static_cast<int>(input.size()));
        QString kept;
        int keptBeforeCursor = 0;
        int characters = 0;
        for (qsizetype i = 0; i < input.size();) {
            const QChar unit = input.at(i);
            const bool pair =
                unit.isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate();
            const qsizetype width = pair ? 2 : 1;
            const char32_t code =
                pair ? QChar::surrogateToUcs4(unit, input.at(i + 1)) : unit.unicode();
            const bool keep = !unit.isSurrogate() || pair;
            if (keep && !isHidden(code) && characters < static_cast<int>(NameLength)) {
                kept.append(input.mid(i, width));
                ++characters;
                if (i < pos)
                    keptBeforeCursor += static_cast<int>(width);
            }
            i += width;
        }
        input = kept;
        pos = std::min(keptBeforeCursor, static_cast<int>(input.size()));
        return Acceptable;
    }
};

QLineEdit* nameBox(QWidget* parent, const char* name, int top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(60, top, 121, 19);
    // The box's own limit counts UTF-16 units and would cut pasted text before its controls go.
    box->setValidator(new NameValidator(box));
    return box;
}

void tidy(QLineEdit* box) {
    box->setText(QString::fromStdString(TidyName(box->text().toStdString())));
}

} // namespace

frmAddWigganScore::frmAddWigganScore(QWidget* parent, std::string scoreFolder,
                                     ScoreFailureReporter& reporter)
    : ScoreFileDialog(parent, QStringLiteral("Enter your name"), QSize(183, 88), CloseBox::None,
                      EscapeKey::Ignored, std::move(scoreFolder), reporter) {
    auto* firstLabel = new QLabel(QStringLiteral("Firstname :"), this);
    firstLabel->setGeometry(4, 8, 51, 13);
    txtFirstName = nameBox(this, "txtFirstName", 4);

    auto* lastLabel = new QLabel(QStringLiteral("Lastname :"), this);
    lastLabel->setGeometry(4, 32, 52, 13);
    txtLastName = nameBox(this, "txtLastName", 28);

    // Screen readers name each box after its label.
    firstLabel->setBuddy(txtFirstName);
    lastLabel->setBuddy(txtLastName);
    txtFirstName->setAccessibleName(QStringLiteral("Firstname"));
    txtLastName->setAccessibleName(QStringLiteral("Lastname"));

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, 52, 181, 5);

    addOkButton(QRect(59, 60, 65, 25));
    cmdOk->setDefault(true);

    setTabOrder(txtFirstName, txtLastName);
    setTabOrder(txtLastName, cmdOk);
    txtFirstName->setFocus();

    Form_Load();
}

frmAddWigganScore::~frmAddWigganScore() = default;

void frmAddWigganScore::Form_Unload() {
    ScoreFileDialog::Form_Unload();
    UserScore = ScoreValue{};
}

void frmAddWigganScore::cmdOk_Click() {
    if (!store_)
        Form_Load();
    tidy(txtFirstName);
    tidy(txtLastName);
    // The file may have changed since the game's own check, so ask it again.
    if (!store_->IsHighScore(UserScore)) {
        QMessageBox notice(QMessageBox::NoIcon, QStringLiteral("wiggan"),
                           QStringLiteral("Score is low"), QMessageBox::Ok, this);
        dialogs::makeRoomForTitle(notice);
        notice.exec();
    } else {
        store_->AddNewRec(txtFirstName->text().toStdString(), txtLastName->text().toStdString(),
                          UserScore);
    }
    accept();
}

} // namespace wiggan
