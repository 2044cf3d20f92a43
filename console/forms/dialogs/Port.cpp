#include "Port.h"
#include "shared/forms/PlainButton.h"
#include "shared/forms/TabOrder.h"

#include "console/forms/main/Main.h"
#include "console/platform/SerialPortList.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/platform/Notifier.h"
#include "shared/platform/PanelColor.h"
#include "shared/platform/Timers.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTimer>
#include <QVBoxLayout>

namespace qvn {

namespace {

const QString DevicePrefix = QStringLiteral("\\\\.\\");

constexpr int SerialTickMs = 40;
constexpr int TcpTickMs = 20;

// Renames the port and opens it; a refusal carries the port's own error text.
void openAs(SerialPortLink& port, const QString& deviceName) {
    if (!port.setDeviceName(deviceName))
        throw PortError(port.errorString());
    if (!port.open())
        throw PortError(port.errorString());
}

} // namespace

QString PortDeviceName(const QString& portName) {
    if (portName.contains(QLatin1Char('/')))
        return portName;
    bool isNumber = false;
    const int number = portName.mid(3).toInt(&isNumber);
    return isNumber && number > 9 ? DevicePrefix + portName : portName;
}

QString PortDisplayName(const QString& deviceName) {
    return deviceName.startsWith(DevicePrefix) ? deviceName.mid(DevicePrefix.size()) : deviceName;
}

bool PortCanOpen(const QString& deviceName) {
    // QSerialPort opens with O_RDWR | O_NOCTTY | O_NONBLOCK and honours both the lock file and the
    // exclusive mode another program's QSerialPort takes, so a port in use does not open here.
    QSerialPort probe;
    probe.setPortName(deviceName);
    if (!probe.open(QIODevice::ReadWrite))
        return false;
    probe.close();
    return true;
}

TfrmComPort::TfrmComPort(TMain_Form& main, QWidget* parent)
    : NamedDialog("frmComPort", QStringLiteral("접속 "), parent), main(main) {
    buildForm();
    FormCreate();
}

void TfrmComPort::buildForm() {
    Serial = new QRadioButton(QStringLiteral("Serial Port"), this);
    Serial->setObjectName(QStringLiteral("Serial"));
    TCP = new QRadioButton(QStringLiteral("TCP/IP (HOST)"), this);
    TCP->setObjectName(QStringLiteral("TCP"));

    PortSelect = new QComboBox(this);
    PortSelect->setObjectName(QStringLiteral("PortSelect"));
    for (int n = 1; n <= 9; ++n)
        PortSelect->addItem(QStringLiteral("COM%1").arg(n));
    PortSelect->setMinimumWidth(180);

    edtHostIP = new QLineEdit(QStringLiteral("192.168.30.70"), this);
    edtHostIP->setObjectName(QStringLiteral("edtHostIP"));

    Port = PlainButton("Port", QStringLiteral("포트 찾기 "), this);
    BitBtn1 = PlainButton("BitBtn1", QStringLiteral("접속 "), this);
    BitBtn1->setEnabled(false);
    BitBtn2 = PlainButton("BitBtn2", QStringLiteral("나가기 "), this);

    auto* grid = new QGridLayout;
    grid->addWidget(Serial, 0, 0);
    grid->addWidget(PortSelect, 0, 1);
    grid->addWidget(Port, 0, 2);
    grid->addWidget(TCP, 1, 0);
    grid->addWidget(edtHostIP, 1, 1, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(buttons);
    // Tab goes along the rows as they read: each link's choice, then what it needs.
    ChainTabOrder({Serial, PortSelect, Port, TCP, edtHostIP, BitBtn1, BitBtn2});

    connect(Serial, &QRadioButton::clicked, this, [this] { runGuarded(&TfrmComPort::SerialClick); });
    connect(TCP, &QRadioButton::clicked, this, [this] { runGuarded(&TfrmComPort::TCPClick); });
    connect(Port, &QPushButton::clicked, this, [this] { runGuarded(&TfrmComPort::PortClick); });
    // Only the operator's choice: filling the list selects items too.
    connect(PortSelect, &QComboBox::activated, this, [this] { runGuarded(&TfrmComPort::PortSelectChange); });
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { runAndClose(&TfrmComPort::Btn_OK, QDialog::Accepted); });
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { runAndClose(&TfrmComPort::BitBtn2Click, QDialog::Rejected); });
}

void TfrmComPort::runGuarded(void (TfrmComPort::*handler)()) {
    try {
        (this->*handler)();
    } catch (const std::exception& error) {
        Notifier::current().error(QString::fromStdString(error.what()));
    }
}

void TfrmComPort::runAndClose(void (TfrmComPort::*handler)(), int result) {
    QPointer<TfrmComPort> self(this);
    runGuarded(handler);
    if (self)
        done(result);
}

void TfrmComPort::reject() {
    // Once the program ends, the application closes every window, this one too.
    if (tcpConnectWaiting && !main.programEnding())
        return;
    NamedDialog::reject();
}

void TfrmComPort::FormCreate() {
    main.state.ConnMode = ConnChoosing;
    main.state.SerialOpened = 0;
    // An auto-exclusive radio button refuses to be unchecked while it is the checked one.
    for (QRadioButton* radio : {Serial, TCP}) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
    PortSelect->setEnabled(true);
    edtHostIP->setEnabled(false);
}

void TfrmComPort::SerialClick() {
    main.state.ConnMode = ConnSerial;
    main.state.SerialOpened = 1;
    Serial->setChecked(true);
    TCP->setChecked(false);
    PortSelect->setEnabled(true);
    edtHostIP->setEnabled(false);
    BitBtn1->setEnabled(true);
    FindPorts();
}

void TfrmComPort::TCPClick() {
    main.state.ConnMode = ConnTcp;
    Serial->setChecked(false);
    TCP->setChecked(true);
    PortSelect->setEnabled(false);
    // Only the port this dialog opened is ours to close; one opened earlier stays as it was.
    if (main.state.SerialOpened == 1)
        main.ComPort11->close();
    edtHostIP->setEnabled(true);
    BitBtn1->setEnabled(true);
}

void TfrmComPort::PortClick() {
    FindPorts();
}

void TfrmComPort::PortSelectChange() {
    main.ComPort11->close();
    openAs(*main.ComPort11, PortDeviceName(PortSelect->currentText()));
}

void TfrmComPort::BitBtn2Click() {
    main.menu.mConnect->setEnabled(true);
    if (main.state.ConnMode == ConnSerial)
        main.ComPort11->close();
}

void TfrmComPort::Btn_OK() {
    QTimer& timer = *main.Timer1;
    switch (main.state.ConnMode) {
    case ConnSerial:
        SetTimerInterval(timer, SerialTickMs);
        if (!main.ComPort11->open())
            throw PortError(main.ComPort11->errorString());
        main.IdTCPClient1->disconnectFromHost();
        main.FlatPanel3->show();
        main.pnlConnect->hide();
        main.menu.mConnect->setEnabled(false);
        main.menu.mDisconnect->setEnabled(true);
        main.Gauge->show();
        main.ComSetting->setPanelText(2, PortDisplayName(main.ComPort11->deviceName()));
        main.state.SerialActive = 1;
        EnableTimer(timer);
        return;

    case ConnTcp: {
        SetTimerInterval(timer, TcpTickMs);
        main.ComPort11->close();
        main.IdTCPClient1->setHost(edtHostIP->text());
        main.IdTCPClient1->setPort(tcpPort);
        main.FlatPanel3->hide();
        main.pnlConnect->show();
        main.menu.mConnect->setEnabled(false);
        main.menu.mDisconnect->setEnabled(true);
        main.Gauge->show();
        main.ComSetting->setPanelText(2, edtHostIP->text());
        main.state.SerialActive = 0;

        QPointer<TfrmComPort> self(this);
        const bool connected = connectTcpWithControlsLocked();
        if (!self)
            return;
        // Exit abandoned the connect: no box after the main window is gone.
        if (main.programEnding()) {
            DisableTimer(timer);
            return;
        }
        if (connected) {
            SetPanelColor(*main.pnlConnect, Colors::Lime);
            EnableTimer(timer);
        } else {
            Notifier::current().message(QStringLiteral("Please, Check PC Lan Port Connection!"));
            DisableTimer(timer);
        }
        return;
    }

    default:
        Notifier::current().message(QStringLiteral("Please, Select Port"));
        return;
    }
}

bool TfrmComPort::connectTcpWithControlsLocked() {
    // The connect waits in a local event loop that keeps this dialog live: a second click would
    // start a second connect, change the link under it or close the dialog mid-handler.
    const QList<QWidget*> controls{Serial, TCP, Port, BitBtn1, BitBtn2};
    QList<bool> enabledBefore;
    for (QWidget* control : controls) {
        enabledBefore << control->isEnabled();
        control->setEnabled(false);
    }
    tcpConnectWaiting = true;

    QPointer<TfrmComPort> self(this);
    const bool connected = main.IdTCPClient1->connectToHost();
    if (!self)
        return false;

    tcpConnectWaiting = false;
    for (qsizetype i = 0; i < controls.size(); ++i)
        controls[i]->setEnabled(enabledBefore[i]);
    return connected;
}

void TfrmComPort::FindPorts() {
    // A port already open stays open: it is not listed (it is in use), and giving it the name of
    // the first port listed is refused with the port's own error, so the operator keeps the port
    // chosen. Choosing from the list closes it first.
    EnumComPorts(PortSelect, true);
    if (PortSelect->count() == 0) {
        Notifier::current().message(QStringLiteral("Can not find the serial port"));
        return;
    }
    PortSelect->setCurrentIndex(0);
    openAs(*main.ComPort11, PortDeviceName(PortSelect->itemText(0)));
}

void TfrmComPort::EnumComPorts(QComboBox* list, bool onlyOpenable) {
    if (!list)
        return;
    const QStringList names = SerialPortList::current().portNames();
    list->clear();
    for (const QString& name : names) {
        const QString device = PortDeviceName(name);
        // Our own open port is in use as much as another program's; whether the probe sees that
        // within one process depends on lock files the system may not keep.
        const bool ours = main.ComPort11->isOpen() && main.ComPort11->deviceName() == device;
        if (onlyOpenable && (ours || !PortCanOpen(device)))
            continue;
        list->addItem(name);
    }
}

} // namespace qvn
