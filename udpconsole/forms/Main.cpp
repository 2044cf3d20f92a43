/*
 * Builds the UDP console's main window, an empty central area above a one-panel status bar, and
 * reports each accepted close through closed.
 */
#include "Main.h"

#include "shared/forms/PanelStatusBar.h"

#include <QCloseEvent>

namespace qvn::udp {

TMain_Form::TMain_Form(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Main_Form"));
    setWindowTitle(QStringLiteral("QVN-7180_UDP V0.5 (2025-05-22)"));
    setCentralWidget(new QWidget(this));
    ComSetting = new PanelStatusBar("ComSetting", {280}, this);
    setStatusBar(ComSetting);
    resize(1024, 720);
}

void TMain_Form::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // An ignored close emits nothing.
    if (event->isAccepted())
        emit closed();
}

} // namespace qvn::udp
