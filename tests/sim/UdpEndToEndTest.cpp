// The UDP side through the real program: a socket of the console's on the test's own loopback
// address, datagrams to the port the simulator reports.
#include "Hex.h"
#include "UdpSession.h"

#include "console/core/ModbusFrame.h"
#include "tools/controller-sim/WordAt.h"

namespace sim::test {
namespace {

// A status request, a setting frame for all five alarm masks, and the acknowledgement that frame
// gets.
const QByteArray StatusRequest = Hex("CC CC AA AA 00 42 12 53 00 00 00 00");
const QByteArray AlarmMaskFrame = Hex("CC CC AA AA 00 98 12 34 00 05 00 3F 00 00 00 0C 00 03");
const QByteArray AlarmMaskAck = Hex("CC CC AA AA 00 98 12 11");

TEST(UdpEndToEnd, StatusReplyShowsThePlantAsTheControlChannelSetsIt) {
    // Each test uses its own host number, from 76 to 79, so the sessions' loopback addresses
    // differ.
    UdpSession session(76);
    ASSERT_TRUE(session.start());
    QByteArray reply;
    ASSERT_TRUE(session.exchange(StatusRequest, &reply));
    ASSERT_EQ(reply.size(), 311);
    EXPECT_EQ(reply.left(8), Hex("CC CC AA AA 00 42 12 25"));
    EXPECT_EQ(WordAt(reply, 23), 540); // DC voltage

    // Register 10 is the one the status reply carries at offset 23, so what the control channel
    // sets shows in the next reply.
    session.process().sendControl(QStringLiteral("set 10 545"));
    QString answer;
    ASSERT_TRUE(session.process().nextOutputLine(&answer));
    ASSERT_EQ(answer, QStringLiteral("ok"));
    ASSERT_TRUE(session.exchange(StatusRequest, &reply));
    EXPECT_EQ(WordAt(reply, 23), 545);
}

// Both consoles see one plant: what the UDP console sets, the controller console reads.
TEST(UdpEndToEnd, SettingFramesAreAcknowledgedAndShowEverywhere) {
    UdpSession session(77);
    // The Modbus/TCP side listens on a port found free on the same address and is passed in as
    // extra simulator arguments.
    const quint16 tcpPort = FreePort(session.address());
    ASSERT_NE(tcpPort, 0);
    ASSERT_TRUE(session.start(
        {QStringLiteral("--tcp"), QStringLiteral("%1:%2").arg(session.address().toString()).arg(tcpPort)},
        1));

    QByteArray reply;
    ASSERT_TRUE(session.exchange(AlarmMaskFrame, &reply));
    EXPECT_EQ(reply, AlarmMaskAck);
    // The IP setting frame, whose 12 bytes become the address block at 133 of the status reply.
    ASSERT_TRUE(session.exchange(Hex("CC CC AA AA 00 98 76 54 C0 A8 1E 47 FF FF 00 00 C0 A8 1E FE"), &reply));
    EXPECT_EQ(reply, Hex("CC CC AA AA 00 98 76 11"));

    ASSERT_TRUE(session.exchange(StatusRequest, &reply));
    ASSERT_EQ(reply.size(), 311);
    EXPECT_EQ(reply.mid(43, 10), Hex("00 05 00 3F 00 00 00 0C 00 03"));  // masks
    EXPECT_EQ(reply.mid(225, 10), Hex("00 05 00 3F 00 00 00 0C 00 03")); // S0-S4
    EXPECT_EQ(reply.mid(133, 12), Hex("C0 A8 1E 47 FF FF 00 00 C0 A8 1E FE"));

    TcpClientLink modbus(session.address(), tcpPort);
    ASSERT_TRUE(modbus.open());
    // Reading input registers 30 to 34 over Modbus returns the five words the UDP frame set: 0x0A
    // data bytes after unit 1 and function 4.
    ASSERT_TRUE(modbus.exchange(qvn::ReadInputPdu(30, 5), &reply));
    EXPECT_EQ(reply, Hex("01 04 0A 00 05 00 3F 00 00 00 0C 00 03"));
}

TEST(UdpEndToEnd, DroppedAckStillAppliesTheSetting) {
    UdpSession session(78);
    // With --drop 1 the acknowledgement is logged as dropped instead of sent, so the exchange that
    // follows receives the status reply first.
    ASSERT_TRUE(session.start({QStringLiteral("--drop"), QStringLiteral("1")}));

    // Had the acknowledgement been sent, it would be the first datagram to arrive.
    session.send(AlarmMaskFrame);
    QByteArray reply;
    ASSERT_TRUE(session.exchange(StatusRequest, &reply));
    ASSERT_EQ(reply.size(), 311);
    EXPECT_EQ(reply.mid(43, 10), Hex("00 05 00 3F 00 00 00 0C 00 03"));

    const QStringList expected{
        QStringLiteral("udp < ") + HexText(AlarmMaskFrame),
        QStringLiteral("udp > dropped ") + HexText(AlarmMaskAck),
        QStringLiteral("udp < ") + HexText(StatusRequest),
        QStringLiteral("udp > ") + HexText(reply),
    };
    const QStringList log = session.logLines();
    ASSERT_EQ(log.size(), expected.size()) << log.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i].mid(13), expected[i]);
}

TEST(UdpEndToEnd, IgnoredDatagramIsLoggedAndUnanswered) {
    UdpSession session(79);
    ASSERT_TRUE(session.start());
    const QByteArray wrongMagic = Hex("CC CC AA AB 00 42 12 53 00 00 00 00");
    session.send(wrongMagic);
    QByteArray reply;
    ASSERT_TRUE(session.exchange(StatusRequest, &reply));
    EXPECT_EQ(reply.size(), 311); // the first datagram back answers the second request
    const QStringList log = session.logLines();
    // Three lines: the ignored datagram in, then the status request and its reply, with nothing
    // sent for the first datagram.
    ASSERT_EQ(log.size(), 3) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(log[0].mid(13), QStringLiteral("udp < ") + HexText(wrongMagic));
}

} // namespace
} // namespace sim::test
