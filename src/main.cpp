#include "ui/ProgramLook.h"
#include "ui/frmMain.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("wiggan"));
    wiggan::applyProgramLook();
    wiggan::frmMain window;
    window.centreOnScreen();
    window.show();
    return QApplication::exec();
}
