/*
 * Declares the UDP console's main window, which owns the shared state and the status bar and emits
 * closed on each accepted close.
 */
#pragma once

#include "udpconsole/core/UdpMainState.h"

#include <QMainWindow>

namespace qvn {
class PanelStatusBar;
}

namespace qvn::udp {

// The UDP console's main window.
class TMain_Form : public QMainWindow {
    Q_OBJECT
public:
    explicit TMain_Form(QWidget* parent = nullptr);

    UdpMainState state;

    PanelStatusBar* ComSetting = nullptr;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace qvn::udp
