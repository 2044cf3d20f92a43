// The console's real serial port and TCP client against the simulator, through the main
// window's request methods.
#include "console/core/ModbusFrame.h"
#include "console/forms/Main.h"
#include "shared/platform/PanelColor.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SimProcess.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::FreePort;
using test::SimProcess;

constexpr int WaitMs = 5000;

// Collects what arrives on a link until count bytes are in.
template <class Link> QByteArray receive(Link& link, int count) {
    QByteArray bytes;
    // The caller checks what arrived; a time-out shows as a short result.
    (void)QTest::qWaitFor(
        [&] {
            bytes += link.readAll();
            return bytes.size() >= count;
        },
        WaitMs);
    return bytes;
}

TEST(LinksEndToEnd, SerialPortSpeaksToTheSimulatorOverAPseudoTerminal) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyConsole101"));
    SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--rtu"), path}, 1));

    TMain_Form form;
    ASSERT_TRUE(form.ComPort11->setDeviceName(path));
    ASSERT_TRUE(form.ComPort11->open()) << form.ComPort11->errorString().toStdString();

    form.SendCommand("64", form.state.ConfigGroup, form.state.ReadBlockIndex, 255);
    const QByteArray info = receive(*form.ComPort11, 4 + 17 + 2);
    ASSERT_EQ(info.size(), 23);
    EXPECT_EQ(info.left(6), QByteArray::fromHex("016400110101"));
    EXPECT_TRUE(RtuCrcMatches(info));

    form.ReadPara(form.state.ReadBlocks[0].startText, form.state.ReadBlocks[0].countText);
    const QByteArray block0 = receive(*form.ComPort11, 3 + 254 + 2);
    ASSERT_EQ(block0.size(), 259);
    EXPECT_EQ(block0.left(3), QByteArray::fromHex("0104fe"));
    EXPECT_TRUE(RtuCrcMatches(block0));
    EXPECT_EQ(form.state.TransactionId, 0);
}

// A device that goes away leaves QSerialPort open but dead; the port must close.
TEST(LinksEndToEnd, SerialPortClosesWhenTheFarEndGoesAway) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyConsole102"));
    SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--rtu"), path}, 1));
    TMain_Form form;
    ASSERT_TRUE(form.ComPort11->setDeviceName(path));
    ASSERT_TRUE(form.ComPort11->open());

    sim.process().kill();
    ASSERT_TRUE(sim.process().waitForFinished(WaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.ComPort11->isOpen(); }, WaitMs));
    form.ReadPara("0001", "007F"); // a send on the closed port is lost without a fault
}

TEST(LinksEndToEnd, RenamingAnOpenPortIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyConsole103"));
    SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--rtu"), path}, 1));
    TMain_Form form;
    ASSERT_TRUE(form.ComPort11->setDeviceName(path));
    ASSERT_TRUE(form.ComPort11->open());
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

    form.SendCommand("47", 1, 255, 255);
    EXPECT_EQ(PanelColor(*form.pnlConnect), Colors::Lime);
    const QByteArray reply = receive(*form.IdTCPClient1, 6 + 4 + 1 + 43);
    ASSERT_EQ(reply.size(), 54);
    EXPECT_EQ(reply.left(11), QByteArray::fromHex("0001000000300147002c01"));
    EXPECT_EQ(form.state.LastFunction, 0x47);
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
    form.ReadPara("0001", "007F"); // absorbed: grey lamp, nothing else
    EXPECT_EQ(PanelColor(*form.pnlConnect), Colors::Gray);
    EXPECT_FALSE(form.IdTCPClient1->isConnected());
}

} // namespace
} // namespace qvn
