#pragma once

#include "shared/forms/NamedDialog.h"

#include <QString>
#include <QtGlobal>

#include <stdexcept>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace qvn {

class TMain_Form;

// The device name a port is opened by. A path (/dev/ttyUSB0, a pseudo-terminal) is used as it
// is; a Windows-style name whose number is above 9 ("COM10") needs the "\\.\" prefix.
QString PortDeviceName(const QString& portName);
// The device name as the status bar shows it: without a leading "\\.\".
QString PortDisplayName(const QString& deviceName);
// True when the port can be opened for reading and writing right now; a port another program
// holds cannot. The probe closes the port again at once.
bool PortCanOpen(const QString& deviceName);

// A handler could not do what the operator asked (the port did not open, a rename was refused).
// The controls catch it and show the text in an error box.
class PortError : public std::runtime_error {
public:
    explicit PortError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// Chooses the link to the controller, opens or connects it on the main window and starts the
// request scheduler. Created anew each time the operator opens it; it keeps nothing between runs.
class TfrmComPort : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmComPort(TMain_Form& main, QWidget* parent = nullptr);

    // Controls, named as the form names them.
    QRadioButton* Serial = nullptr;
    QRadioButton* TCP = nullptr;
    QComboBox* PortSelect = nullptr;
    QLineEdit* edtHostIP = nullptr;
    QPushButton* Port = nullptr;
    QPushButton* BitBtn1 = nullptr; // "접속 ", closes with Accepted
    QPushButton* BitBtn2 = nullptr; // "나가기 ", closes with Rejected

    // The TCP port Btn_OK connects to: the controller's Modbus/TCP port. Tests point it at a
    // simulator.
    quint16 tcpPort = 502;

    // Handlers. Those that can fail throw PortError; the controls run them through a guard that
    // shows the error, and the two closing buttons close the dialog afterwards in any case.
    void FormCreate();
    void SerialClick();
    void TCPClick();
    void PortClick();
    void PortSelectChange();
    void BitBtn2Click();
    void Btn_OK();
    // Lists the ports that open, selects and opens the first one. With a port already open, that
    // port is not listed and the renaming is refused (PortError): it stays open under its name.
    void FindPorts();
    // Fills list with the PC's ports (only those that open when onlyOpenable, which leaves out the
    // main window's open port); nothing when list is null.
    void EnumComPorts(QComboBox* list, bool onlyOpenable);

    // Esc and the window's close button; refused while a TCP connect waits, so that the main
    // window does not come back to life while the handler still runs, unless the program ends.
    void reject() override;

private:
    void buildForm();
    void runGuarded(void (TfrmComPort::*handler)());
    void runAndClose(void (TfrmComPort::*handler)(), int result);
    bool connectTcpWithControlsLocked();

    TMain_Form& main;
    bool tcpConnectWaiting = false;
};

} // namespace qvn
