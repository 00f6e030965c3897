// Frame, placement and font helpers shared by the dialogs.
#pragma once

#include <QFont>

class QDialog;
class QWidget;

namespace wiggan::dialogs {

enum class CloseButton { None, Present };

// Fixed client size and a fixed border without minimise or maximise; without a close button the
// system menu goes too.
void setFixedDialogFrame(QDialog& dialog, int width, int height, CloseButton closeButton);

// Puts the window, frame included, in the middle of the screen's free area.
void centreOnScreen(QWidget& window);

// The application's sans-serif family at the given size and weight.
QFont sansSerifFont(qreal pointSize, bool bold);

} // namespace wiggan::dialogs
