#pragma once

#include "MainMenu.h"
#include "console/core/FrameSender.h"
#include "console/core/Links.h"
#include "console/core/MainState.h"

#include <QMainWindow>

#include <memory>

class QGroupBox;
class QLabel;
class QProgressBar;
class QTabWidget;
class QTimer;

namespace qvn {

class AclPage;
class PanelStatusBar;

// The console's main window. It owns the state every dialog shares (state), the two links
// and the timers; its request methods are the only way anything reaches the controller.
class TMain_Form : public QMainWindow {
    Q_OBJECT
public:
    // The links the window talks through; the real serial port and TCP client where empty.
    struct Links {
        std::unique_ptr<SerialPortLink> serial;
        std::unique_ptr<TcpClientLink> tcp;
    };

    explicit TMain_Form(Links links = {}, QWidget* parent = nullptr);
    ~TMain_Form() override;

    MainState state;

    // Requests. Each builds one PDU and hands it to SendFrame.
    // Function 04 for the block whose start and count are given as hexadecimal texts.
    void ReadPara(const QByteArray& startText, const QByteArray& countText);
    // Function 06: one register.
    void WritePara(int reg, int value);
    // One of the controller's own functions (hexadecimal text) with one to three data bytes;
    // d2 and d3 equal to 255 are left out.
    void SendCommand(const QByteArray& functionText, int d1, int d2, int d3);
    // A history request: kind, sub-operation and, unless the sub-operation is 1, the index.
    // Drops any reply still being assembled.
    void SendBlockCommand(int address, int function, int kind, int subOperation, int index);
    // Frames pdu for the current link and writes it; never fails towards the caller.
    void SendFrame(const QByteArray& pdu);

    // Components, named as the form names them.
    SerialPortLink* ComPort11 = nullptr;
    TcpClientLink* IdTCPClient1 = nullptr;

    QTimer* Timer1 = nullptr; // request scheduler
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr; // active-alarm tree
    QTimer* Timer4 = nullptr; // power-flow picture
    QTimer* Timer5 = nullptr; // data log
    QTimer* Timer6 = nullptr; // closing write of a batch
    QTimer* Timer7 = nullptr; // TCP input

    MainMenuItems menu;
    QProgressBar* Gauge = nullptr;
    QWidget* FlatPanel3 = nullptr; // serial lamps
    QLabel* pnl_TX = nullptr;
    QLabel* pnl_RX = nullptr;
    QLabel* pnlConnect = nullptr; // TCP state
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "Information"
    QGroupBox* GroupBox1 = nullptr;
    AclPage* TabSheet3 = nullptr; // "ACL "
    QWidget* TabSheet2 = nullptr; // "Log"
    PanelStatusBar* ComSetting = nullptr;

signals:
    // The window was closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    QTimer* makeTimer(const char* name, int intervalMs, bool running);
    void FormCreate();
    void FormClose();
    void mExitClick();
    void setConnectLamp(FrameSender::Lamp lamp);

    std::unique_ptr<SerialPortLink> serialLink;
    std::unique_ptr<TcpClientLink> tcpLink;
    std::unique_ptr<FrameSender> sender;
};

} // namespace qvn
