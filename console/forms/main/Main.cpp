/*
 * Builds and runs the console's main window. The constructor takes injected links or falls back to
 * the real serial port and TCP client, then puts a FrameSender over both. It builds the widgets,
 * timers, menu and signal connections, and only then resets the shared state in FormCreate. Every
 * request method turns its arguments into a PDU and passes it to SendFrame, which goes through the
 * sender. A whole record goes through StartRecord instead. Closing the window marks the program as
 * ending and shuts the links.
 */
#include "Main.h"

#include "FormVariables.h"
#include "console/core/ConsoleText.h"
#include "console/core/ModbusFrame.h"
#include "console/core/WriteHold.h"
#include "console/forms/pages/AclPage.h"
#include "console/forms/pages/AlarmTrees.h"
#include "console/forms/pages/DataLogPage.h"
#include "console/forms/pages/PowerFlowPicture.h"
#include "console/forms/pages/StatusPage.h"
#include "console/platform/ComPort.h"
#include "console/platform/TcpClient.h"
#include "shared/forms/Gauge.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/platform/PanelColor.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qvn {

namespace {

// Builds a centred, sunken panel label at least 64 px wide, named after name so it can be found by
// object name.
QLabel* lampPanel(const char* name, const QString& caption, QWidget* parent) {
    auto* panel = new QLabel(caption, parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setMinimumWidth(64);
    return panel;
}

// The small picture that shows and hides the BQL count group: a counter dial.
QPixmap countPicture() {
    // The picture is 28 by 28 with a 24 px circle inset 2 px, so its centre is (14,14). One hand
    // goes up 8 px and the other goes down and to the right.
    QPixmap picture(28, 28);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1F, 0x4E, 0x79), 2));
    painter.setBrush(QColor(0xDD, 0xEB, 0xF7));
    painter.drawEllipse(QRectF(2, 2, 24, 24));
    painter.drawLine(QPointF(14, 14), QPointF(14, 6));
    painter.drawLine(QPointF(14, 14), QPointF(20, 17));
    return picture;
}

} // namespace

// Empty members of links are replaced with real links. ComPort11 and IdTCPClient1 borrow from
// serialLink and tcpLink, which own them. buildForm must run before FormCreate, because FormCreate
// uses ComSetting, TabSheet1 and PageControl1.
TMain_Form::TMain_Form(Links links, QWidget* parent)
    : QMainWindow(parent), serialLink(links.serial ? std::move(links.serial) : std::make_unique<ComPort>()),
      tcpLink(links.tcp ? std::move(links.tcp) : std::make_unique<TcpClient>()) {
    ComPort11 = serialLink.get();
    IdTCPClient1 = tcpLink.get();
    ComPort11->setObjectName(QStringLiteral("ComPort11"));
    IdTCPClient1->setObjectName(QStringLiteral("IdTCPClient1"));
    // 502 is the standard Modbus TCP port.
    IdTCPClient1->setPort(502);
    sender = std::make_unique<FrameSender>(state, *ComPort11, *IdTCPClient1,
                                           [this](FrameSender::Lamp lamp) { setConnectLamp(lamp); });
    buildForm();
    FormCreate();
}

TMain_Form::~TMain_Form() = default;

// The timer is parented to the window, so it is deleted with it. With running false it stays
// stopped until someone starts it.
QTimer* TMain_Form::makeTimer(const char* name, int intervalMs, bool running) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    if (running)
        timer->start();
    return timer;
}

// The timers are made before the pages, because DataLogPage takes Timer5. The connect* calls come
// last, since they need the finished widgets and menu.
void TMain_Form::buildForm() {
    setObjectName(QStringLiteral("Main_Form"));
    setWindowTitle(QStringLiteral("QVN-7180 V2.2 (2025-06-16)"));
    menu = BuildMainMenu(*this);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    auto* linkRow = new QHBoxLayout;
    Gauge = NewGauge("Gauge", central);
    Gauge->hide();
    linkRow->addWidget(Gauge, 1);

    FlatPanel3 = new QWidget(central);
    FlatPanel3->setObjectName(QStringLiteral("FlatPanel3"));
    auto* lamps = new QHBoxLayout(FlatPanel3);
    lamps->setContentsMargins(0, 0, 0, 0);
    pnl_TX = lampPanel("pnl_TX", QStringLiteral("TX"), FlatPanel3);
    pnl_RX = lampPanel("pnl_RX", QStringLiteral("RX"), FlatPanel3);
    SetPanelColor(*pnl_TX, Colors::Teal);
    SetPanelColor(*pnl_RX, Colors::Teal);
    lamps->addWidget(pnl_TX);
    lamps->addWidget(pnl_RX);
    FlatPanel3->hide();
    linkRow->addWidget(FlatPanel3);

    pnlConnect = lampPanel("pnlConnect", QStringLiteral("Connect"), central);
    SetPanelColor(*pnlConnect, Colors::Gray);
    pnlConnect->hide();
    linkRow->addWidget(pnlConnect);
    column->addLayout(linkRow);

    // Timer2, Timer4 and Timer7 start at once. The scheduler, Timer1, stays stopped until enabled.
    Timer1 = makeTimer("Timer1", 300, false);
    Timer2 = makeTimer("Timer2", 2000, true);
    Timer3 = makeTimer("Timer3", 2000, false);
    Timer4 = makeTimer("Timer4", 100, true);
    Timer5 = makeTimer("Timer5", 2000, false);
    Timer6 = makeTimer("Timer6", 1000, false);
    Timer7 = makeTimer("Timer7", 100, true);

    Image1 = new ClickLabel(QString(), central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(countPicture());
    Image1->setToolTip(QStringLiteral("Count "));
    linkRow->addStretch(1);
    linkRow->addWidget(Image1, 0, Qt::AlignRight);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new StatusPage(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    GroupBox1 = TabSheet1->GroupBox1;
    powerFlow = new PowerFlowPicture(TabSheet1->FlowSlot);
    TabSheet1->FlowSlot->layout()->addWidget(powerFlow);
    TabSheet3 = new AclPage(PageControl1);
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    TabSheet2 = new DataLogPage(
        *Timer5,
        [this] {
            return DataLogSample{state.DateText, state.TimeText, state.LogValues};
        },
        {}, PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Information"));
    PageControl1->addTab(TabSheet3, QStringLiteral("ACL "));
    PageControl1->addTab(TabSheet2, QStringLiteral("Log"));
    PageControl1->hide();

    // The connection pictures and the page share one place; the page covers the pictures once
    // the first block has been decoded.
    connectPictures = new ConnectPictures(central);
    // Both widgets sit in cell (0,0). raise() keeps the page on top, and autofill keeps the
    // pictures from showing through it.
    auto* pageArea = new QGridLayout;
    pageArea->addWidget(connectPictures, 0, 0);
    pageArea->addWidget(PageControl1, 0, 0);
    PageControl1->setAutoFillBackground(true);
    PageControl1->raise();
    column->addLayout(pageArea, 1);
    setCentralWidget(central);

    // Panels: 0 controller date and time, 1 login mode, 2 port or host, 3 Ethernet link.
    ComSetting = new PanelStatusBar("ComSetting", {260, 120, 160, 200}, this);
    setStatusBar(ComSetting);
    ComSetting->hide();

    resize(1180, 720); // within a 1366 x 768 screen with its title bar
    connectMenu();
    connectHistory();
    connectLink();
    connectPages();
}

// Resets every shared flag to its start value on the serial link. SendNow is set to 1 only after
// the status bar is shown. The alarm trees can only be built once the name table exists.
void TMain_Form::FormCreate() {
    state.RectMode = rect_mode::ControllerInfo;
    state.ProductName = "QVN-7180";
    serialAssembler.reset();
    state.SendNow = 0;
    state.DialogRefresh = 0;
    state.PartialUpdate = 0;
    state.RectRow = 0;
    state.PointRefreshPending = 0;
    state.AutoRequest = 0;
    state.OperatorLevel = 0;
    state.AlarmTestMode = 0;
    state.FinalWritePending = 0;
    state.HistoryKind = 0;
    state.TransactionId = 0;
    state.LoggedIn = 0;
    state.ConnMode = ConnSerial;
    ComSetting->show();
    state.SendNow = 1;
    state.ConfigGroup = 1;
    state.ReadBlockIndex = 1;
    state.ConfigRecordNo = 0;
    state.ReadBlocks = MakeReadBlocks();
    AlarmNames = BuildAlarmNameTable();
    alarmTrees = new AlarmTrees(AlarmNames, TabSheet1->TreeSlot);
    TabSheet1->TreeSlot->layout()->addWidget(alarmTrees->TreeViewM);
    TabSheet1->TreeSlot->layout()->addWidget(alarmTrees->TreeViewM1);
    // Tab reads the page as it stands: the trees on the left before the contact names and the
    // count labels on the right, although the trees are made after the page.
    QWidget::setTabOrder(PageControl1->tabBar(), alarmTrees->TreeViewM);
    QWidget::setTabOrder(alarmTrees->TreeViewM, alarmTrees->TreeViewM1);
    state.ProgressStep = 0;
    // The progress runs over seven steps from zero.
    state.ProgressSteps = 7;
    for (QLineEdit* edit : TabSheet3->centredEdits())
        edit->setAlignment(Qt::AlignCenter); // added to AlignLeft, AlignHCenter would lose
}

// FormClose runs even if the close is then refused. closed() is emitted only when the event ends
// up accepted.
void TMain_Form::closeEvent(QCloseEvent* event) {
    FormClose();
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void TMain_Form::hideStatusPage() {
    // The count group inside keeps what the operator chose: it comes back with the page.
    GroupBox1->hide();
}

// ending is set first, so that anything reporting during the close sees programEnding() return
// true.
void TMain_Form::FormClose() {
    ending = true;
    ComPort11->close();
    // A connect still waiting (the connection dialog's, a dialog's OK or the scheduler's) would
    // hold the program for up to its whole wait and then report its failure to nobody: it is
    // abandoned at once, and whoever waited for it shows nothing.
    if (IdTCPClient1->isConnecting())
        IdTCPClient1->disconnectFromHost();
}

bool TMain_Form::programEnding() const {
    return ending;
}

// Down shows gray. Any other lamp shows red while the no-reply notice is shown, and lime
// otherwise.
void TMain_Form::setConnectLamp(FrameSender::Lamp lamp) {
    if (lamp == FrameSender::Lamp::Down)
        SetPanelColor(*pnlConnect, Colors::Gray);
    else // connected; red while its requests go unanswered
        SetPanelColor(*pnlConnect, state.Awaited.noReplyShown ? Colors::Red : Colors::Lime);
}

// Both texts are parsed as hexadecimal, so "0010" and "0004" request 4 registers starting at 16.
void TMain_Form::ReadPara(const QByteArray& startText, const QByteArray& countText) {
    SendFrame(ReadInputPdu(HexToInt(startText), HexToInt(countText)));
}

void TMain_Form::WritePara(int reg, int value) {
    SendFrame(WriteSinglePdu(reg, value));
}

void TMain_Form::SendCommand(const QByteArray& functionText, int d1, int d2, int d3) {
    SendFrame(CommandPdu(HexToInt(functionText), d1, d2, d3));
}

// FrameReady and RxState are cleared before the request goes out, which drops any reply still
// being assembled.
void TMain_Form::SendBlockCommand(int address, int function, int kind, int subOperation, int index) {
    state.FrameReady = 0;
    state.RxState = 0;
    SendFrame(BlockCommandPdu(address, function, kind, subOperation, index));
}

void TMain_Form::SendFrame(const QByteArray& pdu) {
    sender->send(pdu);
}

// Hands the frame, the shared state and this window to StartRecord, which keeps and sends it.
void TMain_Form::SendRecordFrame(const QByteArray& frame) {
    StartRecord(state, *this, frame);
}

} // namespace qvn
