// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two picture surfaces of the main window.
#pragma once

#include "ui/BoardRenderer.h"
#include "ui/DirectBlit.h"

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace wiggan {

// The play surface keeps a persistent image: a tick paints into it and the screen shows only
// finished boards, also after the window was covered.
class PlaySurface : public QWidget {
    Q_OBJECT
public:
    PlaySurface(qreal devicePixelRatio, QWidget* parent);
    ~PlaySurface() override;

    QColor backColor() const { return backColor_; }
    // Shows the new colour at once: the image is cleared to it.
    void setBackColor(const QColor& color);
    void clear();

    // Repaints the whole image from the board, then sends to the screen only the cells whose
    // picture changed since the last board it showed.
    void DrawBoard(const BoardRenderer& renderer, const Grid& grid, Heading heading);

    const QImage& image() const { return image_; }
    // Whether changed cells may go to the window straight where the platform allows it, as they
    // do unless told otherwise; if not, all of them go through Qt's repaint.
    void setStraightToScreen(bool allowed) { straightAllowed_ = allowed; }
    // How many boards went to the screen straight, past Qt's repaint.
    int straightSends() const { return straightSends_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sends the changed cells to the screen: straight to the X window where it can, through
    // Qt's repaint where a label lies over them or the window cannot take them straight.
    void sendToScreen(const QRegion& changed);

    QImage image_;
    // Null where the platform offers no straight way to the screen.
    std::unique_ptr<DirectBlit> direct_;
    bool directTried_ = false;
    bool straightAllowed_ = true;
    int straightSends_ = 0;
    // The window whose exposures make the surface repaint itself through Qt.
    QPointer<QWindow> watchedWindow_;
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
