#pragma once

#include <QCoreApplication>
#include <QObject>

// The program ends when its main window is closed: at once, whatever still runs (a modal window,
// a download, a connect that waits). Asking the application to quit would first ask every window
// to close, and a window that refuses (a history window while records are awaited) would keep
// the program running with nothing left to end it.
namespace qvn {

template <class MainWindow> void EndProgramWhenClosed(MainWindow* window) {
    QObject::connect(
        window, &MainWindow::closed, QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
        Qt::QueuedConnection);
}

} // namespace qvn
