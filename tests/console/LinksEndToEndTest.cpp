// The console's real serial port and TCP client against the simulator, through the main
// window's request methods.
#include "console/core/ModbusFrame.h"
#include "console/forms/dialogs/Alarm_Define.h"
#include "console/forms/dialogs/Port.h"
#include "console/forms/dialogs/TCP_Alarm_Point.h"
#include "console/forms/main/Main.h"
#include "console/forms/pages/StatusPage.h"
#include "console/platform/TcpClient.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/forms/SpeedButton.h"
#include "shared/platform/PanelColor.h"
#include "tests/console/DialogConnect.h"
#include "tests/support/NullModemLine.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <unistd.h>

namespace qvn {
namespace {

using test::ConnectThroughTheDialog;
using test::FreePort;
using test::SimProcess;

constexpr int WaitMs = 5000;

// The main window's serial port opened on a simulator's pseudo-terminal.
class SerialLinkEndToEnd : public ::testing::Test {
protected:
    void openSimulatedPort(const QString& name) {
        path = dir.filePath(name);
        ASSERT_TRUE(sim.start({QStringLiteral("--rtu"), path}, 1));
        ASSERT_TRUE(form.ComPort11->setDeviceName(path));
        ASSERT_TRUE(form.ComPort11->open()) << form.ComPort11->errorString().toStdString();
    }

    QTemporaryDir dir;
    QString path;
    SimProcess sim;
    TMain_Form form;
};

TEST_F(SerialLinkEndToEnd, RequestsAndRepliesGoThroughThePseudoTerminal) {
    ASSERT_NO_FATAL_FAILURE(openSimulatedPort(QStringLiteral("ttyConsole101")));
    form.state.SerialActive = 1;

    form.SendCommand("64", form.state.ConfigGroup, form.state.ReadBlockIndex, 255);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.state.RectMode == rect_mode::DryContacts; }, WaitMs));
    EXPECT_EQ(form.state.ControllerInfo[0], 22);

    form.state.ReadBlockIndex = 0;
    form.ReadPara(form.state.ReadBlocks[0].startText, form.state.ReadBlocks[0].countText);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.state.ReadBlockIndex == 1; }, WaitMs));
    EXPECT_EQ(form.state.InputRegs[7], 220);
    EXPECT_EQ(form.state.TransactionId, 0);
}

// While serial input is not expected (no serial link chosen) input closes the port.
TEST_F(SerialLinkEndToEnd, InputWhileInactiveClosesThePort) {
    ASSERT_NO_FATAL_FAILURE(openSimulatedPort(QStringLiteral("ttyConsole106")));
    form.ReadPara("0001", "007F");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.ComPort11->isOpen(); }, WaitMs));
}

// A device that goes away leaves QSerialPort open but dead; the port must close.
TEST_F(SerialLinkEndToEnd, PortClosesWhenTheFarEndGoesAway) {
    ASSERT_NO_FATAL_FAILURE(openSimulatedPort(QStringLiteral("ttyConsole102")));
    QStringList traces;
    SetTraceSink([&](const QByteArray& line) { traces << QString::fromLocal8Bit(line); });
    sim.process().kill();
    ASSERT_TRUE(sim.process().waitForFinished(WaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.ComPort11->isOpen(); }, WaitMs));
    form.ReadPara("0001", "007F"); // a send on the closed port is lost without a fault
    SetTraceSink({});
    // The console says why its lamps went quiet, once.
    EXPECT_EQ(traces.filter(QStringLiteral("Serial port ")).size(), 1) << traces.join('\n').toStdString();
    EXPECT_EQ(traces.filter(QStringLiteral(" lost: ")).size(), 1);
}

TEST_F(SerialLinkEndToEnd, RenamingAnOpenPortIsRefused) {
    ASSERT_NO_FATAL_FAILURE(openSimulatedPort(QStringLiteral("ttyConsole103")));
    EXPECT_FALSE(form.ComPort11->setDeviceName(QStringLiteral("/dev/null")));
    EXPECT_EQ(form.ComPort11->deviceName(), path);
    form.close();
    EXPECT_FALSE(form.ComPort11->isOpen());
}

// The first send on a link that is down only connects; the next carries transaction id 1.
TEST(LinksEndToEnd, TcpSendReconnectsFirstAndThenSendsWithTheNextTransactionId) {
    const QHostAddress address(QStringLiteral("127.0.0.104"));
    const quint16 port = FreePort(address);
    ASSERT_NE(port, 0);
    SimProcess sim;
    ASSERT_TRUE(
        sim.start({QStringLiteral("--tcp"), QStringLiteral("%1:%2").arg(address.toString()).arg(port)}, 1));

    TMain_Form form;
    form.state.ConnMode = ConnTcp;
    form.IdTCPClient1->setHost(address.toString());
    form.IdTCPClient1->setPort(port);

    form.SendCommand("47", 1, 255, 255);
    EXPECT_TRUE(form.IdTCPClient1->isConnected());
    EXPECT_EQ(form.state.TransactionId, 0);
    EXPECT_EQ(PanelColor(*form.pnlConnect), Colors::Gray);

    form.state.RectMode = rect_mode::NetworkSettings;
    form.SendCommand("47", 1, 255, 255);
    EXPECT_EQ(PanelColor(*form.pnlConnect), Colors::Lime);
    EXPECT_EQ(form.state.TransactionId, 1);
    EXPECT_EQ(form.state.LastFunction, 0x47);
    // Timer7 collects the reply; the dispatcher ends the connect sequence with it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.state.RectMode == rect_mode::Poll; }, WaitMs));
    EXPECT_EQ(form.state.IPSetTexts.IpText, QByteArray("192.168.30.70"));
}

TEST(LinksEndToEnd, RefusedTcpConnectFailsWithoutHanging) {
    const QHostAddress address(QStringLiteral("127.0.0.105"));
    const quint16 port = FreePort(address);
    ASSERT_NE(port, 0);
    TMain_Form form;
    form.IdTCPClient1->setHost(address.toString());
    form.IdTCPClient1->setPort(port);
    EXPECT_FALSE(form.IdTCPClient1->connectToHost());
    EXPECT_FALSE(form.IdTCPClient1->isConnecting());
    EXPECT_FALSE(form.IdTCPClient1->errorString().isEmpty());

    form.state.ConnMode = ConnTcp;
    // Every due turn on a link that is down drops and reconnects the client: that must not write
    // a warning each time (a console left running against a dead controller would fill its log).
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                warnings << message;
        });
    for (int turn = 0; turn < 3; ++turn)
        form.ReadPara("0001", "007F"); // absorbed: grey lamp, nothing else
    qInstallMessageHandler(previous);
    EXPECT_EQ(PanelColor(*form.pnlConnect), Colors::Gray);
    EXPECT_FALSE(form.IdTCPClient1->isConnected());
    EXPECT_EQ(warnings, QStringList());
}

// The closing write of a batch that set the capacity is lost with the link: the simulator goes
// away just before it and comes back. Polling must resume by itself, reconnecting the link.
TEST(LinksEndToEnd, LostClosingWriteOnTcpEndsAndPollingResumes) {
    const QHostAddress address(QStringLiteral("127.0.0.106"));
    const quint16 port = FreePort(address);
    ASSERT_NE(port, 0);
    const QStringList where{QStringLiteral("--tcp"),
                            QStringLiteral("%1:%2").arg(address.toString()).arg(port)};
    auto sim = std::make_unique<SimProcess>();
    ASSERT_TRUE(sim->start(where, 1));

    TMain_Form form;
    form.state.ConnMode = ConnTcp;
    form.state.RectMode = rect_mode::Poll;
    form.state.ReadBlockIndex = 0;
    form.IdTCPClient1->setHost(address.toString());
    form.IdTCPClient1->setPort(port);
    ASSERT_TRUE(form.IdTCPClient1->connectToHost());

    form.state.FinalWritePending = 1;
    form.state.RegWriteQueue.begin();
    form.QueueWrite(68, 2);
    ASSERT_TRUE(form.StartWrites());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Timer6->isActive(); }, WaitMs)) << "the batch's echo";

    sim.reset(); // the controller goes away; its connection closes
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.IdTCPClient1->isConnected(); }, WaitMs));
    form.Timer6Timer(); // the closing write finds the link down and is lost
    sim = std::make_unique<SimProcess>();
    ASSERT_TRUE(sim->start(where, 1));

    const auto polled = [&] { return form.state.InputRegs[7] == 220; };
    for (int tick = 0; tick < 60 && !polled(); ++tick) {
        form.Timer1Timer();
        (void)QTest::qWaitFor(polled, 30);
    }
    EXPECT_TRUE(polled()) << "polling resumed and decoded block 0";
    EXPECT_EQ(form.state.RectMode, rect_mode::Poll);
    EXPECT_FALSE(form.WritesPending());
}

// The form's TCP client connected to a peer of the test's own listening on address: *peer is the
// peer's end of the connection.
void ConnectToPeer(TMain_Form& form, QTcpServer& server, const QHostAddress& address, QTcpSocket** peer) {
    ASSERT_TRUE(server.listen(address, 0));
    form.state.ConnMode = ConnTcp;
    form.IdTCPClient1->setHost(address.toString());
    form.IdTCPClient1->setPort(server.serverPort());
    ASSERT_TRUE(form.IdTCPClient1->connectToHost());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, WaitMs));
    *peer = server.nextPendingConnection();
}

// A peer that streams bytes at full speed (a confused device, a hostile one), headers with a
// length of 65535 among them: whatever comes, the console holds at most its input buffer in the
// socket and one reply in the assembler, and drops the rest with a trace.
TEST(LinksEndToEnd, PeerStreamingGarbageKeepsTheInputBounded) {
    QTcpServer server;
    TMain_Form form;
    form.Timer7->stop(); // the test takes Timer7's turns
    QTcpSocket* peer = nullptr;
    ASSERT_NO_FATAL_FAILURE(ConnectToPeer(form, server, QHostAddress(QStringLiteral("127.0.0.109")), &peer));

    // A header for request 0 that claims 65535 bytes, then bytes that are no header; 64 KiB a
    // chunk, written as fast as the link takes them.
    const QByteArray chunk =
        (QByteArray::fromHex("00000000ffff") + QByteArray(250, char(0xaa))).repeated(256);
    qint64 streamed = 0;
    const auto stream = [&] {
        while (peer->bytesToWrite() < chunk.size()) {
            peer->write(chunk);
            streamed += chunk.size();
        }
    };
    QObject::connect(peer, &QTcpSocket::bytesWritten, stream);
    stream();

    // Unread, the socket holds its buffer's worth and leaves the rest to the system (and the peer).
    const auto held = [&] { return form.IdTCPClient1->bytesAvailable(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return held() >= TcpClient::InputBufferBytes; }, WaitMs));
    EXPECT_FALSE(QTest::qWaitFor([&] { return held() > TcpClient::InputBufferBytes; }, 300)) << held();

    QStringList traces;
    SetTraceSink([&](const QByteArray& line) { traces << QString::fromLatin1(line); });
    constexpr int Looks = 100;
    qint64 mostHeld = 0;
    qsizetype mostAssembled = 0;
    for (int look = 0; look < Looks; ++look) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return held() >= TcpClient::InputBufferBytes; }, WaitMs))
            << "look " << look;
        mostHeld = std::max(mostHeld, held());
        form.Timer7Timer();
        mostAssembled = std::max(mostAssembled, form.tcpAssembler.rxBuffer().size());
    }
    SetTraceSink({});
    EXPECT_LE(mostHeld, TcpClient::InputBufferBytes);
    EXPECT_LE(mostAssembled, form.tcpAssembler.readBudget());
    EXPECT_GE(streamed, Looks * TcpClient::InputBufferBytes);
    EXPECT_EQ(traces.filter(QStringLiteral(" bytes beyond one reply discarded")).size(), Looks);
    EXPECT_FALSE(traces.filter(QStringLiteral("length field 65535 is larger than any reply")).isEmpty());
}

// A controller behind a link that repeats frames (a gateway, a radio link): it answers every
// register read, and lateMs after each answer to a block 1 read it sends one more frame shaped as
// block 0, 127 registers of 999 (on TCP with the same transaction id), before the next request.
class RepeatingPeer {
public:
    RepeatingPeer(bool tcp, int lateMs, std::function<void(const QByteArray&)> write)
        : tcp(tcp), lateMs(lateMs), write(std::move(write)) {}

    void take(const QByteArray& bytes) {
        input += bytes;
        const int requestBytes = tcp ? 12 : 8; // a read: 01 04 start count, behind its header or before its CRC
        while (input.size() >= requestBytes) {
            const QByteArray request = input.left(requestBytes);
            input.remove(0, requestBytes);
            const QByteArray pdu = tcp ? request.mid(6) : request.left(6);
            if (quint8(pdu[1]) != FC_READ_INPUT)
                continue;
            const int start = quint8(pdu[2]) * 256 + quint8(pdu[3]);
            const int count = quint8(pdu[4]) * 256 + quint8(pdu[5]);
            const bool block1 = start == 0x1001;
            if (!block1)
                ++block0Asked;
            write(frame(request, count, block1 ? 2 : 220));
            if (block1)
                QTimer::singleShot(lateMs, [this, request] {
                    write(frame(request, 127, 999));
                    ++foreignSent;
                });
        }
    }

    int block0Asked = 0;
    int foreignSent = 0;

private:
    // A function 04 reply of count registers, all value, to request.
    QByteArray frame(const QByteArray& request, int count, int value) const {
        QByteArray pdu = QByteArray::fromHex("0104") + char(2 * count);
        for (int i = 0; i < count; ++i)
            pdu += IntToBytes(value);
        return tcp ? TcpFrame(quint16(quint8(request[0]) * 256 + quint8(request[1])), pdu) : RtuFrame(pdu);
    }

    const bool tcp;
    const int lateMs;
    const std::function<void(const QByteArray&)> write;
    QByteArray input;
};

// The console polls through the peer: the frame after each block 1 answer must never show, and
// block 0 must go on being asked (were the frame taken for block 0, only block 1 would be).
void ExpectFramesAfterAnAnswerDropped(TMain_Form& form, const RepeatingPeer& peer) {
    form.state.RectMode = rect_mode::Poll;
    form.state.ReadBlockIndex = 0;
    form.state.SendNow = 1;
    form.Timer1->start();
    bool foreignShown = false;
    const auto polledOn = [&] {
        foreignShown = foreignShown || form.state.InputRegs[7] == 999;
        return peer.foreignSent >= 4 && peer.block0Asked >= 5;
    };
    EXPECT_TRUE(QTest::qWaitFor(polledOn, 30000))
        << peer.foreignSent << " frames after an answer, block 0 asked " << peer.block0Asked << " times";
    EXPECT_FALSE(foreignShown);
    EXPECT_EQ(form.state.InputRegs[7], 220);
    EXPECT_EQ(form.TabSheet1->Label_AC3R->text(), QStringLiteral("AC전압 : 220 V"));
}

TEST(LinksEndToEnd, SerialFrameAfterAnAnswerIsNeverDecoded) {
    test::TestPseudoTerminal line;
    ASSERT_TRUE(line.open());
    RepeatingPeer peer(false, 30, [&line](const QByteArray& bytes) {
        ASSERT_EQ(::write(line.masterFd(), bytes.constData(), size_t(bytes.size())), bytes.size());
    });
    QSocketNotifier readable(line.masterFd(), QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, [&] {
        char buffer[512];
        const ssize_t n = ::read(line.masterFd(), buffer, sizeof buffer);
        if (n > 0)
            peer.take(QByteArray(buffer, int(n)));
    });
    TMain_Form form;
    ASSERT_TRUE(form.ComPort11->setDeviceName(line.slavePath()));
    ASSERT_TRUE(form.ComPort11->open()) << form.ComPort11->errorString().toStdString();
    form.state.SerialActive = 1;
    ExpectFramesAfterAnAnswerDropped(form, peer);
}

TEST(LinksEndToEnd, TcpFrameAfterAnAnswerIsNeverDecoded) {
    QTcpServer server;
    TMain_Form form;
    QTcpSocket* socket = nullptr;
    ASSERT_NO_FATAL_FAILURE(ConnectToPeer(form, server, QHostAddress(QStringLiteral("127.0.0.111")), &socket));
    RepeatingPeer peer(true, 300, [socket](const QByteArray& bytes) { socket->write(bytes); });
    QObject::connect(socket, &QTcpSocket::readyRead, [&] { peer.take(socket->readAll()); });
    ExpectFramesAfterAnAnswerDropped(form, peer);
}

struct SlowLink {
    int delayMs;
    int host;
};

// A controller behind a slow link (a WAN or VPN away): every reply comes delayMs late, later than
// the connect sequence's next due turn. Connected through the connection dialog, with the
// scheduler's own timer, the console must still finish the connect sequence and poll both blocks.
class SlowTcpLink : public ::testing::TestWithParam<SlowLink> {};

TEST_P(SlowTcpLink, ConnectSequenceEndsAndBothBlocksArePolled) {
    const QHostAddress address(QStringLiteral("127.0.0.%1").arg(GetParam().host));
    SimProcess sim;
    ASSERT_TRUE(sim.startTcp(address, {QStringLiteral("--delay"), QString::number(GetParam().delayMs)}));
    TMain_Form form;
    ConnectThroughTheDialog(form, sim.tcpPort(), address);
    ASSERT_TRUE(form.IdTCPClient1->isConnected());
    ASSERT_TRUE(form.Timer1->isActive());

    // Seven replies of the sequence and two polls: a few seconds at this delay, bounded generously.
    constexpr int SlowLinkWaitMs = 60000;
    const auto statusShown = [&] {
        return form.state.RectMode == rect_mode::Poll && form.state.InputRegs[7] == 220 &&
               form.state.NetRegs[1] == 2;
    };
    ASSERT_TRUE(QTest::qWaitFor(statusShown, SlowLinkWaitMs)) << "RectMode " << int(form.state.RectMode);
    EXPECT_EQ(form.state.ControllerInfo[0], 22);
    EXPECT_EQ(form.state.IPSetTexts.IpText, QByteArray("192.168.30.70"));
    EXPECT_FALSE(form.PageControl1->isHidden());
    EXPECT_FALSE(form.GroupBox1->isHidden());
    EXPECT_EQ(form.TabSheet1->Label_AC3R->text(), QStringLiteral("AC전압 : 220 V"));

    // Polling goes on, the two blocks in turn: each decoded block moves the index to the other.
    int turns = 0;
    int lastIndex = form.state.ReadBlockIndex;
    const auto blocksAlternate = [&] {
        if (form.state.ReadBlockIndex != lastIndex) {
            lastIndex = form.state.ReadBlockIndex;
            ++turns;
        }
        return turns >= 4;
    };
    EXPECT_TRUE(QTest::qWaitFor(blocksAlternate, SlowLinkWaitMs)) << turns << " blocks decoded";
    EXPECT_NE(form.ComSetting->panelText(0), TMain_Form::NoReplyText);
}

INSTANTIATE_TEST_SUITE_P(Delays, SlowTcpLink,
                         ::testing::Values(SlowLink{250, 107}, SlowLink{600, 108}, SlowLink{900, 133},
                                           SlowLink{1200, 134}),
                         [](const ::testing::TestParamInfo<SlowLink>& info) {
                             return "Delay" + std::to_string(info.param.delayMs);
                         });

// Over TCP with replies 250 ms late: every item of the TCP operating dialog ticked and set, the
// dialog left by "나가기 " while its batch is written, then the alarm settings dialog opened and
// left at once, nothing pressed in it. Every write of the batch reaches the controller, its
// closing write too, and its box shows once.
TEST(LinksEndToEnd, ClosingAnotherDialogLeavesALeftBatchToItsEnd) {
    const QHostAddress address(QStringLiteral("127.0.0.112"));
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("traffic.log"));
    SimProcess sim;
    ASSERT_TRUE(sim.startTcp(address, {QStringLiteral("--delay"), QStringLiteral("250"), QStringLiteral("--log"), log}));
    test::RecordingNotifier boxes;
    TMain_Form form;
    form.state.LoggedIn = 1; // the operator the dialogs write for
    ConnectThroughTheDialog(form, sim.tcpPort(), address);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form.state.RectMode == rect_mode::Poll && form.state.InputRegs[7] == 220; }, 60000));

    TfrmTCP_Alarm_Point operating(form);
    operating.show();
    for (QCheckBox* box : operating.findChildren<QCheckBox*>())
        box->setChecked(true);
    operating.findChild<SpeedButton*>(QStringLiteral("BitBtnOK"))->click();
    ASSERT_TRUE(form.WritesPending());
    const int writes = form.state.RegWriteQueue.count + 1 + form.state.FinalWritePending;
    operating.findChild<SpeedButton*>(QStringLiteral("BitBtnCancel"))->click();
    {
        TfrmAlarmDefine other(form);
        other.show();
        other.findChild<SpeedButton*>(QStringLiteral("BitBtnCancel"))->click();
        ASSERT_TRUE(other.isHidden());
    }
    ASSERT_TRUE(form.WritesPending()) << "the batch runs on";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, 60000));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
    QFile traffic(log);
    ASSERT_TRUE(traffic.open(QIODevice::ReadOnly));
    // The requests as the simulator logged them ("hh:mm:ss.zzz tcp < TT TT 00 00 00 06 01 06 ...").
    int written = 0;
    for (const QByteArray& line : traffic.readAll().split('\n'))
        written += line.contains(" tcp < ") && line.mid(25).startsWith("00 00 00 06 01 06 ") ? 1 : 0;
    EXPECT_EQ(written, writes) << "every write of the batch";
}

// A controller that answers later than the console waits (a link it cannot carry): the operator
// sees that no reply comes, in the status bar and on the Connect lamp, and sees it go once the
// replies come in time again.
TEST(LinksEndToEnd, RepliesLaterThanTheBoundAreShownAsMissing) {
    const QHostAddress address(QStringLiteral("127.0.0.135"));
    SimProcess sim;
    ASSERT_TRUE(sim.startTcp(address));
    TMain_Form form;
    ConnectThroughTheDialog(form, sim.tcpPort(), address);
    ASSERT_TRUE(form.IdTCPClient1->isConnected());

    constexpr int GenerousWaitMs = 60000;
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.state.InputRegs[7] == 220; }, GenerousWaitMs));
    EXPECT_EQ(PanelColor(*form.pnlConnect), Colors::Lime);

    constexpr int BeyondTheBoundMs = MaxReplyWaitMs + 2000;
    sim.sendControl(QStringLiteral("delay %1").arg(BeyondTheBoundMs));
    const auto noReplyShown = [&] {
        return form.ComSetting->panelText(0) == TMain_Form::NoReplyText &&
               PanelColor(*form.pnlConnect) == Colors::Red;
    };
    ASSERT_TRUE(QTest::qWaitFor(noReplyShown, GenerousWaitMs));

    sim.sendControl(QStringLiteral("delay 0"));
    const auto repliesAgain = [&] {
        return form.ComSetting->panelText(0) != TMain_Form::NoReplyText &&
               PanelColor(*form.pnlConnect) == Colors::Lime;
    };
    EXPECT_TRUE(QTest::qWaitFor(repliesAgain, GenerousWaitMs));
}

} // namespace
} // namespace qvn
