// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/dialogSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QMargins>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#ifdef WIGGAN_HAVE_XCB
#include "platform/x11/X11.h"
#endif

namespace wiggan::dialogs {

namespace {

#ifdef WIGGAN_HAVE_XCB

using x11::atom;
using x11::property32;

// The frame a window manager will put around the window, asked for before the window is
// mapped (_NET_REQUEST_FRAME_EXTENTS), so that the window can be placed once and never jump.
// Nothing when there is no window manager that answers.
std::optional<QMargins> announcedFrame(QWidget& window) {
    xcb_connection_t* connection = x11::connection();
    if (connection == nullptr)
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return std::nullopt;
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    const auto offered = property32(connection, screen->root, supported, XCB_ATOM_ATOM);
    if (std::find(offered.begin(), offered.end(), request) == offered.end())
        return std::nullopt;

    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The manager answers at once; a manager that does not is given a fifth of a second.
    for (int look = 0; look < 100; ++look) {
        const auto sides = property32(connection, id, extents, XCB_ATOM_CARDINAL);
        if (sides.size() == 4)
            return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                            static_cast<int>(sides[1]), static_cast<int>(sides[3]));
        QThread::msleep(2);
    }
    return std::nullopt;
}

// The Motif window manager hints, which openbox, xfwm4, jwm and KWin read: flags, then the
// functions and the decorations they name.
void writeMotifHints(QWidget& window, TitleButtons buttons) {
    xcb_connection_t* connection = x11::connection();
    if (connection == nullptr)
        return;
    constexpr std::uint32_t functionsGiven = 1;
    constexpr std::uint32_t decorationsGiven = 2;
    constexpr std::uint32_t move = 4;
    constexpr std::uint32_t close = 32;
    constexpr std::uint32_t border = 2;
    constexpr std::uint32_t title = 8;
    constexpr std::uint32_t menu = 16;
    const std::uint32_t hints[5] = {
        functionsGiven | decorationsGiven,
        buttons == TitleButtons::None ? move : move | close,
        buttons == TitleButtons::IconAndClose ? border | title | menu : border | title,
        0,
        0,
    };
    const xcb_atom_t name = atom(connection, "_MOTIF_WM_HINTS");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), name, name, 32, 5, hints);
    xcb_flush(connection);
}

#else

std::optional<QMargins> announcedFrame(QWidget&) {
    return std::nullopt;
}

void writeMotifHints(QWidget&, TitleButtons) {}

#endif

} // namespace

void centreOnScreen(QWidget& window) {
    QScreen* screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect client = window.geometry();
    QMargins margins(client.left() - window.frameGeometry().left(),
                     client.top() - window.frameGeometry().top(),
                     window.frameGeometry().right() - client.right(),
                     window.frameGeometry().bottom() - client.bottom());
    // Before its first showing the window knows no frame; ask the window manager for it.
    const bool mapped = window.windowHandle() != nullptr && window.windowHandle()->isExposed();
    if (margins.isNull() && !mapped && QGuiApplication::platformName() == QLatin1String("xcb"))
        margins = announcedFrame(window).value_or(QMargins());
    QRect frame = client.marginsAdded(margins);
    frame.moveCenter(screen->availableGeometry().center());
    // Placed by its client area, which every window manager keeps where it is asked to be.
    window.setGeometry(frame.marginsRemoved(margins));
}

void announceTitleButtons(QWidget& window, TitleButtons buttons) {
    // Qt writes these hints from the window flags, but for a title without buttons it names no
    // decorations at all, and xfwm4 then adds its window-menu icon; it also always allows
    // resizing, left to the fixed size alone. So the hints are written out in full here.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        writeMotifHints(window, buttons);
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
    constexpr int besideTitle = 5 * 24;
    return QFontMetrics(sansSerifFont(16, true)).horizontalAdvance(title) + besideTitle;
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
