// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A way to the screen for the play surface that goes another way and counts what went past Qt's
// repaint; the way can be changed in the middle of a test.
#pragma once

#include "platform/ScreenPath.h"

#include <memory>
#include <utility>

namespace wiggan::test {

class CountingPath final : public ScreenPath {
public:
    explicit CountingPath(std::unique_ptr<ScreenPath> way) : way_(std::move(way)) {}

    // From now on through `way`; a repaint of the surface puts right what the old way left.
    void use(std::unique_ptr<ScreenPath> way) { way_ = std::move(way); }
    // How many boards went to the screen past Qt's repaint.
    int straightSends() const { return straightSends_; }

    bool show(QWidget& surface, const QImage& image, const QRegion& changed) override {
        const bool straight = way_->show(surface, image, changed);
        straightSends_ += straight ? 1 : 0;
        return straight;
    }
    void showAll(QWidget& surface, const QImage& image) override { way_->showAll(surface, image); }

private:
    std::unique_ptr<ScreenPath> way_;
    int straightSends_ = 0;
};

} // namespace wiggan::test
