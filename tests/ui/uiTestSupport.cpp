/*
 * A timer polls for modal windows from inside their own event loops and answers them, so a
 * blocking dialog returns to the test, while free functions show the main window and send it keys.
 */
#include "uiTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

namespace uitest {

ModalResponder::ModalResponder() {
    // A zero interval fires whenever the running event loop has no other events waiting, including
    // a dialog's nested loop.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &ModalResponder::look);
    timer_.start();
}

void ModalResponder::look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->property("answered").toBool())
        return;
    // Marked before the handler runs, since a handler that spins the event loop re-enters look()
    // for the same window. The mark stays, so a dialog object shown twice is answered once.
    modal->setProperty("answered", true);
    // Handlers are registered under the bare class name, without its namespace.
    const QString name = QString::fromLatin1(modal->metaObject()->className()).section("::", -1);
    seen << name;
    const auto handler = handlers_.find(name);
    if (handler != handlers_.end())
        handler->second(modal);
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

std::unique_ptr<wiggan::frmMain> showMainWindow(const QString& scoreFolder,
                                                wiggan::RandomSource& random,
                                                const wiggan::Clock& clock,
                                                wiggan::ScoreFailureReporter& reporter) {
    auto window = std::make_unique<wiggan::frmMain>(
        wiggan::MainWindowSetup{scoreFolder.toStdString(), &random, &clock, &reporter});
    window->show();
    window->activateWindow();
    // On a timeout the window is destroyed as the function returns null.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

void pressKey(QWidget* window, int key) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : window, static_cast<Qt::Key>(key));
}

} // namespace uitest
