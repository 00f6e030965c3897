#include "dialogs/dialogSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QWidget>

namespace wiggan::dialogs {

void centreOnScreen(QWidget& window) {
    QScreen* screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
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
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace wiggan::dialogs
