#pragma once

#include "console/forms/dialogs/Port.h"
#include "console/forms/main/Main.h"

#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Connects the main window as the operator does, through the connection dialog.
namespace qvn::test {

// "TCP/IP (HOST)", the address, "접속 "; port in place of the controller's 502.
inline void ConnectThroughTheDialog(TMain_Form& form, quint16 port, const QHostAddress& address) {
    TfrmComPort dialog(form, &form);
    dialog.show();
    dialog.tcpPort = port;
    dialog.TCP->click();
    dialog.edtHostIP->setText(address.toString());
    dialog.BitBtn1->click();
}

// "Serial Port" (path is listed first and opened), "접속 ".
inline void ConnectSerialThroughTheDialog(TMain_Form& form, const QString& path) {
    qputenv("QVN_SERIAL_PORTS", path.toLocal8Bit());
    TfrmComPort dialog(form, &form);
    dialog.show();
    dialog.Serial->click();
    dialog.BitBtn1->click();
    qunsetenv("QVN_SERIAL_PORTS");
}

} // namespace qvn::test
