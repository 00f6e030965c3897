// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/DialogSupport.h"

#include "platform/Platform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QMargins>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace wiggan::dialogs {

namespace {

// A dialog goes on its owner's screen (on Wayland, the output the compositor names). Before its
// first showing a window's own screen is Qt's guess from the desktop's origin, the left monitor.
QScreen* screenFor(const QWidget& window) {
    if (const QWidget* owner = window.parentWidget())
        return owner->window()->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

void centreOnScreen(QWidget& window) {
    QScreen* screen = screenFor(window);
    if (screen == nullptr)
        return;
    const QRect client = window.geometry();
    QMargins margins(client.left() - window.frameGeometry().left(),
                     client.top() - window.frameGeometry().top(),
                     window.frameGeometry().right() - client.right(),
                     window.frameGeometry().bottom() - client.bottom());
    // Before its first showing the window knows no frame; ask the window manager for it.
    const bool mapped = window.windowHandle() != nullptr && window.windowHandle()->isExposed();
    if (margins.isNull() && !mapped)
        margins = Platform::running().frameBeforeMapping(window).value_or(QMargins());
    QRect frame = client.marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    // Placed by its client area, which every window manager keeps where it is asked to be.
    window.setGeometry(frame.marginsRemoved(margins));
}

void announceTitleButtons(QWidget& window, TitleButtons buttons) {
    Platform::running().announceTitleButtons(window, buttons);
}

QPixmap artwork(const QString& resourcePath, QSize size, qreal devicePixelRatio) {
    // QIcon picks up the "@2x" file beside the named one by itself.
    const QIcon icon(resourcePath);
    if (icon.availableSizes().isEmpty())
        return {};
    return icon.pixmap(size, devicePixelRatio);
}

QFont sansSerifFont(int pixelSize, bool bold) {
    QFont font(QApplication::font().family());
    font.setStyleHint(QFont::SansSerif);
    font.setHintingPreference(QApplication::font().hintingPreference());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

int titleBarWidth(const QString& title) {
    // The window's icon, three buttons and the gaps beside them, 24 pixels each.
    constexpr int BesideTitle = 5 * 24;
    return QFontMetrics(sansSerifFont(16, true)).horizontalAdvance(title) + BesideTitle;
}

void makeRoomForTitle(QMessageBox& box) {
    // The box sizes itself from its layout whenever it is shown, so the width goes in as an
    // empty row across the whole grid.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = titleBarWidth(box.windowTitle()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(std::max(0, width), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace wiggan::dialogs
