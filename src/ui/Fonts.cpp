#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace wiggan {

QFont smallLabelFont() {
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QFont endMessageFont() {
    // The first installed face wins; the set-up installs the second one from Debian.
    const QStringList faces = {QStringLiteral("Copperplate Gothic Bold"),
                               QStringLiteral("Quattrocento"), QStringLiteral("DejaVu Serif")};
    const QStringList installed = QFontDatabase::families();
    QFont font;
    for (const QString& face : faces)
        if (installed.contains(face)) {
            font.setFamily(face);
            break;
        }
    font.setPointSize(36);
    font.setBold(true);
    return font;
}

} // namespace wiggan
