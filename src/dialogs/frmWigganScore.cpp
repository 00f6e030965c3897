// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/frmWigganScore.h"

#include "dialogs/DialogSupport.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace wiggan {

namespace {

// Captions, grades and medals use this pale yellow; the names and scores read from the store are
// white.
const QColor CaptionColour(255, 255, 192);
const QColor ValueColour(255, 255, 255);

// The palette alone is not enough: a child widget such as a label leaves its background unpainted
// until auto-fill is switched on.
void paintGround(QWidget* widget, const QColor& text) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, text);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

QLabel* panelLabel(QFrame* panel, const QString& text, const QColor& colour, int left, int top,
                   int width) {
    auto* label = new QLabel(text, panel);
    // Names come from the file and must show as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(left, top, width, 17);
    paintGround(label, colour);
    return label;
}

// Builds control-array style object names: "lblName" and 2 give "lblName(2)".
QString indexedName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// A record that could not be read holds zero bytes; they must look blank like spaces.
QString shownName(const FixedText<NameLength>& text) {
    // In UTF-8 a zero byte only ever stands for the null character, so replacing single bytes
    // cannot damage an accented letter.
    std::string utf8 = text.toUtf8();
    std::replace(utf8.begin(), utf8.end(), '\0', ' ');
    return QString::fromStdString(utf8);
}

struct PanelText {
    const char* grade;
    const char* medal;
    const char* trophy;
};

// Indexed by place after sorting, not by position in the file: entry 0 belongs to the highest
// score. These texts stay with their panel while names and scores move between panels.
constexpr std::array<PanelText, 3> Panels{{
    {"Number One", "Gold", ":/trophies/gold.png"},
    {"Number Two", "Silver", ":/trophies/silver.png"},
    {"Number Three", "Bronz", ":/trophies/bronze.png"},
}};

} // namespace

frmWigganScore::frmWigganScore(QWidget* parent, std::string scoreFolder,
                               ScoreFailureReporter& reporter)
    : ScoreFileDialog(parent, QStringLiteral("Top Scores"), QSize(251, 188), CloseBox::None,
                      EscapeKey::Ignored, std::move(scoreFolder), reporter) {
    paintGround(this, ValueColour);

    for (int i = 0; i < 3; ++i) {
        const PanelText& text = Panels[static_cast<std::size_t>(i)];
        const auto slot = static_cast<std::size_t>(i);

        auto* panel = new QFrame(this);
        panel->setObjectName(indexedName("fraScore", i));
        panel->setFrameShape(QFrame::NoFrame);
        // All three panels lie on the same spot, so only one may be visible at a time.
        panel->setGeometry(8, 4, 237, 129);
        paintGround(panel, ValueColour);
        // Hidden explicitly, or showing the dialog would show all the panels with it;
        // ShowScoreFrame() reveals the one wanted.
        panel->hide();
        fraScore[slot] = panel;

        auto* trophy = new QLabel(panel);
        trophy->setObjectName(indexedName("imgTrophy", i));
        trophy->setGeometry(0, 0, 76, 125);
        paintGround(trophy, ValueColour);
        // A missing picture leaves the black ground.
        trophy->setPixmap(
            dialogs::artwork(QLatin1String(text.trophy), QSize(76, 125), devicePixelRatioF()));

        // The captions start at 76, where the trophy ends, and reach 133; the values start at 136
        // and end at 237, the panel's right edge. Rows are 20 pixels apart.
        panelLabel(panel, QStringLiteral("Grade :"), CaptionColour, 76, 20, 57);
        panelLabel(panel, QLatin1String(text.grade), CaptionColour, 136, 20, 101);
        panelLabel(panel, QStringLiteral("Medal :"), CaptionColour, 76, 40, 57);
        panelLabel(panel, QLatin1String(text.medal), CaptionColour, 136, 40, 101);
        panelLabel(panel, QStringLiteral("First name :"), CaptionColour, 76, 60, 57);
        lblName[slot] = panelLabel(panel, QString(), ValueColour, 136, 60, 101);
        lblName[slot]->setObjectName(indexedName("lblName", i));
        panelLabel(panel, QStringLiteral("Last name :"), CaptionColour, 76, 80, 57);
        lblLastName[slot] = panelLabel(panel, QString(), ValueColour, 136, 80, 101);
        lblLastName[slot]->setObjectName(indexedName("lblLastName", i));
        panelLabel(panel, QStringLiteral("Score :"), CaptionColour, 76, 100, 57);
        lblScore[slot] = panelLabel(panel, QString(), ValueColour, 136, 100, 101);
        lblScore[slot]->setObjectName(indexedName("lblScore", i));
    }

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    rule->setGeometry(4, 140, 241, 4);
    // A plain line is drawn in the text colour, so this makes it white on black.
    paintGround(rule, ValueColour);

    addOkButton(QRect(85, 152, 81, 33));
    cmdOk->setFont(dialogs::sansSerifFont(18, false));
    cmdOk->setDefault(false);
    // With Escape ignored and no close box, this button is the player's way out, so it starts with
    // the focus.
    cmdOk->setFocus();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &frmWigganScore::Timer1_Timer);

    // Comes last because loading fills the labels and starts the timer made above. A virtual call
    // in a constructor runs this class's own version, not one from a class derived from it.
    Form_Load();
}

frmWigganScore::~frmWigganScore() = default;

// Also runs when the dialog is shown again after closing, so the scores are read afresh and the
// display starts over at first place. The base class goes first because it creates the store that
// LoadTopScores() reads.
void frmWigganScore::Form_Load() {
    ScoreFileDialog::Form_Load();
    LoadTopScores();
    NextFrame = 0;
    ShowScoreFrame(NextFrame);
    // NextFrame names the panel to show at the next tick, not the visible one.
    NextFrame += 1;
    Timer1->start();
}

// The timer stops first, so no panel changes go on behind a closed dialog; Form_Load() starts it
// again.
void frmWigganScore::Form_Unload() {
    Timer1->stop();
    ScoreFileDialog::Form_Unload();
}

// Puts records 0 to 2 into the rows as they come, then sorts them, highest first, with three
// compare-and-swap steps. Scores 10, 20, 30 become 10, 30, 20, then 30, 10, 20, then 30, 20, 10.
void frmWigganScore::LoadTopScores() {
    for (std::size_t i = 0; i < 3; ++i) {
        const ScoreRec rec = store_->GetRec(static_cast<std::int32_t>(i));
        lblName[i]->setText(shownName(rec.FirstName));
        lblLastName[i]->setText(shownName(rec.LastName));
        lblScore[i]->setText(QString::fromStdString(rec.Score.toText()));
        // Kept beside the label so that the sort compares scores as values, not as text.
        RowScore[i] = rec.Score;
    }
    // Only a strictly greater later score moves up, so equal scores keep their file order.
    if (RowScore[2] > RowScore[1])
        SwapRows(1, 2);
    if (RowScore[1] > RowScore[0])
        SwapRows(0, 1);
    // The second step may have moved a lower score into the middle row, so the last two are
    // compared again.
    if (RowScore[2] > RowScore[1])
        SwapRows(2, 1);
}

// Exchanges the label texts and not the panels, so grade, medal and trophy stay with the place.
// RowScore must move along with them, or the next comparison would judge the wrong row.
void frmWigganScore::SwapRows(int a, int b) {
    const auto first = static_cast<std::size_t>(a);
    const auto second = static_cast<std::size_t>(b);
    auto swapText = [](QLabel* one, QLabel* other) {
        const QString text = one->text();
        one->setText(other->text());
        other->setText(text);
    };
    swapText(lblLastName[first], lblLastName[second]);
    swapText(lblName[first], lblName[second]);
    swapText(lblScore[first], lblScore[second]);
    std::swap(RowScore[first], RowScore[second]);
}

// The other two panels are hidden before the chosen one is shown, as they overlap. An index
// outside 0 to 2 changes nothing.
void frmWigganScore::ShowScoreFrame(int i) {
    switch (i) {
    case 0:
        fraScore[1]->hide();
        fraScore[2]->hide();
        fraScore[0]->show();
        break;
    case 1:
        fraScore[0]->hide();
        fraScore[2]->hide();
        fraScore[1]->show();
        break;
    case 2:
        fraScore[1]->hide();
        fraScore[0]->hide();
        fraScore[2]->show();
        break;
    default:
        break;
    }
}

// Form_Load() has already shown panel 0 and left NextFrame at 1, so the ticks show 1, 2, 0, 1 and
// so on, two seconds each. The wrap is done here, before showing, so NextFrame may rest at 3
// between ticks.
void frmWigganScore::Timer1_Timer() {
    if (NextFrame == 3)
        NextFrame = 0;
    ShowScoreFrame(NextFrame);
    NextFrame += 1;
}

} // namespace wiggan
