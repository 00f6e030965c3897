// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two picture surfaces of the main window.
#pragma once

#include "platform/ScreenPath.h"
#include "ui/BoardRenderer.h"

#include <QFrame>
#include <QImage>
#include <QWidget>

#include <memory>

namespace wiggan {

// The play surface keeps a persistent image: a tick paints into it and the screen shows only
// finished boards, also after the window was covered.
class PlaySurface : public QWidget {
    Q_OBJECT
public:
    PlaySurface(qreal devicePixelRatio, std::unique_ptr<ScreenPath> screen, QWidget* parent);
    ~PlaySurface() override;

    QColor backColor() const { return backColor_; }
    // Shows the new colour at once: the image is cleared to it.
    void setBackColor(const QColor& color);
    void clear();

    // Repaints the whole image from the board, then sends to the screen only the cells whose
    // picture changed since the last board it showed.
    void DrawBoard(const BoardRenderer& renderer, const Grid& grid, Heading heading);

    const QImage& image() const { return image_; }
    // Whether a board was drawn since the image was last cleared or made anew.
    bool showsBoard() const { return shownKnown_; }
    // A new image at the ratio, cleared to the colour; the board is unknown until drawn again.
    void setDevicePixelRatio(qreal ratio);

signals:
    // The window now shows at another device pixel ratio than the image's (a new output scale,
    // another monitor); the owner rebuilds the sprites and the image at that ratio.
    void ratioChanged(qreal ratio);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Tells the owner when the window's ratio is no longer the image's.
    void noticeRatio();

    QImage image_;
    std::unique_ptr<ScreenPath> screen_;
    QColor backColor_{Qt::black};
    // What the screen was last asked to show; unknown after a clear.
    BoardPicture shown_{};
    bool shownKnown_ = false;
};

// The tally strip shows one mouse icon for each mouse eaten in the level. It has no image of
// its own: it is painted from the count, which gives the same picture.
class TallyStrip : public QFrame {
    Q_OBJECT
public:
    TallyStrip(const BoardRenderer& renderer, QWidget* parent);

    void setCount(std::int32_t count);
    std::int32_t count() const { return count_; }
    // The strip's inner 180 x 32 area as it is shown now.
    QImage picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const BoardRenderer& renderer_;
    std::int32_t count_ = 0;
};

} // namespace wiggan
