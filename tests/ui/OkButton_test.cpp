// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Each dialog's OK button, drawn as the default button, has its dark outline on the outermost
// pixels of the size and place the dialog gives it, no pixel short and none beyond, at the
// device pixel ratio the test runs at (CTest runs it at 1 and 2).
#include "support/Widgets.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace wiggan {
namespace {

struct Placed {
    const char* dialog;
    QRect geometry;
};

// Where each dialog lays out its OK button.
const std::vector<Placed>& okPlaces() {
    static const std::vector<Placed> places = {
        {"frmOption", {91, 72, 65, 25}},         {"frmWigganScore", {85, 152, 81, 33}},
        {"frmAddWigganScore", {59, 60, 65, 25}}, {"frmAbout", {63, 332, 109, 33}},
        {"frmNextLevel", {79, 96, 81, 33}},
    };
    return places;
}

QRect okPlace(const std::string& dialog) {
    for (const Placed& place : okPlaces())
        if (dialog == place.dialog)
            return place.geometry;
    return {};
}

// The device pixels of one logical pixel line of the image, from `from` to `to` (logical,
// inclusive), at logical row or column `at`; the outermost device line of the logical one is
// taken, on the side given by `outer` (-1 top or left, +1 bottom or right).
std::vector<QRgb> line(const QImage& image, bool horizontal, int at, int from, int to, int outer) {
    const int ratio = qRound(image.devicePixelRatio());
    const int fixed = outer < 0 ? at * ratio : (at + 1) * ratio - 1;
    std::vector<QRgb> pixels;
    for (int d = from * ratio; d < (to + 1) * ratio; ++d)
        pixels.push_back(horizontal ? image.pixel(d, fixed) : image.pixel(fixed, d));
    return pixels;
}

int countOf(const std::vector<QRgb>& pixels, QRgb colour) {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

class OkButtonTest : public ::testing::TestWithParam<test::DialogKind> {
protected:
    QTemporaryDir folder;
    test::RecordingReporter reporter;
};

TEST_P(OkButtonTest, OutlineCoversTheWholeButton) {
    SCOPED_TRACE(
        QStringLiteral("device pixel ratio %1").arg(qApp->devicePixelRatio()).toStdString());
    const auto dialog = GetParam().make(nullptr, folder.path().toStdString(), reporter);
    ASSERT_TRUE(test::showActive(*dialog));
    QPushButton* ok = dialog->cmdOk;
    ASSERT_NE(ok, nullptr);
    // With the focus an OK button of a dialog is its default button, whatever its setting.
    ok->setFocus();
    QCoreApplication::processEvents();
    const QRect place = okPlace(GetParam().name);
    ASSERT_EQ(ok->geometry(), place);

    const QImage image = dialog->grab().toImage();
    const QRgb outline = ok->palette().color(QPalette::Shadow).rgb();
    const int l = place.left(), t = place.top(), r = place.right(), b = place.bottom();
    struct Edge {
        const char* name;
        std::vector<QRgb> on;
        std::vector<QRgb> beyond;
    };
    const Edge edges[] = {
        {"top", line(image, true, t, l, r, -1), line(image, true, t - 1, l, r, +1)},
        {"bottom", line(image, true, b, l, r, +1), line(image, true, b + 1, l, r, -1)},
        {"left", line(image, false, l, t, b, -1), line(image, false, l - 1, t, b, +1)},
        {"right", line(image, false, r, t, b, +1), line(image, false, r + 1, t, b, -1)},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        EXPECT_EQ(countOf(edge.on, outline), static_cast<int>(edge.on.size()))
            << "of the outermost pixels are the outline";
        EXPECT_EQ(countOf(edge.beyond, outline), 0) << "of the pixels outside are the outline";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OkButtonTest, ::testing::ValuesIn(test::everyDialog()),
                         test::dialogKindName);

} // namespace
} // namespace wiggan
