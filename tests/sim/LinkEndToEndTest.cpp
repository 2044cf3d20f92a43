// The simulator through its real links: a pseudo-terminal opened as a serial port, and a loopback
// socket. Each test has its own loopback address (127.0.0.N) so the tests can run in parallel.
#include "Hex.h"
#include "SimSession.h"

#include "console/core/ModbusFrame.h"
#include "tools/controller-sim/WordAt.h"

#include <QTest>

namespace sim::test {
namespace {

// A dry-contact record's size from its own fields: 4 + NameLen + 1 + 2 * MapCount.
int DryContactRecordSize(const QByteArray& record) {
    // Example from dry contact 1: byte 3 gives a name of 9, the byte after the name gives 2 map
    // entries, so 5 + 9 + 4 = 18. Returns -1 if the record is too short to hold those fields.
    if (record.size() < 4)
        return -1;
    const int nameLength = quint8(record[3]);
    if (record.size() < 5 + nameLength)
        return -1;
    return 5 + nameLength + 2 * quint8(record[4 + nameLength]);
}

// Each test runs once over the serial link and once over TCP.
class LinkEndToEnd : public ::testing::TestWithParam<LinkKind> {};

TEST_P(LinkEndToEnd, ConnectSequenceIsAnswered) {
    // Host 41 gives this test its own loopback address.
    SimSession session(41);
    ASSERT_TRUE(session.start({GetParam()}));
    ClientLink& link = session.link(GetParam());
    QByteArray reply;

    // The console's connect order: controller info, five dry contacts, IP settings, then the two
    // poll blocks.
    ASSERT_TRUE(link.exchange(Hex("01 64 00 02 01 01"), &reply));
    EXPECT_EQ(reply, Hex("01 64 00 11 01 01 16 19 06 10 03 00 00 00 18 0B 05 07 00 00 2A"));

    for (int contact = 1; contact <= 5; ++contact) {
        SCOPED_TRACE(contact);
        ASSERT_TRUE(link.exchange(Hex("01 64 00 03 01 06") + QByteArray(1, char(contact)), &reply));
        ASSERT_GE(reply.size(), 7);
        EXPECT_EQ(reply.left(2), Hex("01 64"));
        // The length word at offset 2 counts every byte after it.
        EXPECT_EQ(WordAt(reply, 2), reply.size() - 4);
        EXPECT_EQ(reply.mid(4, 3), Hex("01 06") + QByteArray(1, char(contact)));
        // Record from offset 6 must match its own fields' size exactly: no trailing bytes.
        EXPECT_EQ(DryContactRecordSize(reply.mid(6)), reply.size() - 6);
    }

    ASSERT_TRUE(link.exchange(Hex("01 47 00 01 01"), &reply));
    EXPECT_EQ(reply.left(5), Hex("01 47 00 2C 01"));
    EXPECT_EQ(reply.size(), 4 + 0x2C);

    ASSERT_TRUE(link.exchange(Hex("01 04 00 01 00 7F"), &reply));
    EXPECT_EQ(reply.left(3), Hex("01 04 FE"));
    EXPECT_EQ(reply.size(), 3 + 0xFE);
    // 127 registers give 0xFE data bytes, and register 10 sits at offset 3 + 2 * 9 because the
    // read starts at register 1.
    EXPECT_EQ(WordAt(reply, 3 + 2 * 9), 540); // register 10, DC voltage

    ASSERT_TRUE(link.exchange(Hex("01 04 10 01 00 33"), &reply));
    EXPECT_EQ(reply.left(3), Hex("01 04 66"));
    EXPECT_EQ(reply.size(), 3 + 0x66);
    // No stray bytes, such as a second reply, are left on the link.
    EXPECT_TRUE(link.nothingBuffered());
}

// What any Modbus master does: 125 registers at once, one register written.
TEST_P(LinkEndToEnd, StandardClientReadsAndWrites) {
    SimSession session(42);
    ASSERT_TRUE(session.start({GetParam()}));
    ClientLink& link = session.link(GetParam());
    QByteArray reply;

    // 125 registers is the largest read plain Modbus allows.
    ASSERT_TRUE(link.exchange(qvn::ReadInputPdu(1, 125), &reply));
    EXPECT_EQ(reply.left(3), Hex("01 04 FA"));
    EXPECT_EQ(reply.size(), 3 + 250);

    ASSERT_TRUE(link.exchange(qvn::WriteSinglePdu(0x31, 0x021E), &reply));
    EXPECT_EQ(reply, qvn::WriteSinglePdu(0x31, 0x021E));
    ASSERT_TRUE(link.exchange(qvn::ReadInputPdu(0x31, 1), &reply));
    EXPECT_EQ(reply, Hex("01 04 02 02 1E"));
}

TEST_P(LinkEndToEnd, OnlyUnitOneIsAnswered) {
    SimSession session(43);
    ASSERT_TRUE(session.start({GetParam()}));
    ClientLink& link = session.link(GetParam());
    // Unit 2 gets no reply. If it did, the next exchange would read the echo, and the value 0x021C
    // shows nothing was written.
    link.sendRequest(Hex("02 06 00 31 00 00"));
    QByteArray reply;
    ASSERT_TRUE(link.exchange(qvn::ReadInputPdu(0x31, 1), &reply));
    EXPECT_EQ(reply, Hex("01 04 02 02 1C")); // no echo of the other unit's write, and nothing written
}

INSTANTIATE_TEST_SUITE_P(Links, LinkEndToEnd, ::testing::Values(LinkKind::Rtu, LinkKind::Tcp),
                         LinkKindParamName());

TEST(TcpEndToEnd, BrokenHeaderClosesOnlyThatClient) {
    SimSession session(44);
    ASSERT_TRUE(session.start({LinkKind::Tcp}));
    TcpClientLink bystander(session.address(), session.tcpPort());
    ASSERT_TRUE(bystander.open());

    // The session's own TCP link plays the broken client; only it must be disconnected.
    auto& broken = static_cast<TcpClientLink&>(session.link(LinkKind::Tcp));
    broken.sendRaw(Hex("00 01 00 07 00 06 01 04 00 01 00 01"));
    // Waits up to SimProcess::WaitMs for the simulator to close this socket.
    EXPECT_TRUE(QTest::qWaitFor([&] { return broken.socket().state() == QAbstractSocket::UnconnectedState; },
                                SimProcess::WaitMs));

    QByteArray reply;
    // The second client on the same port is still answered.
    ASSERT_TRUE(bystander.exchange(qvn::ReadInputPdu(12, 1), &reply));
    EXPECT_EQ(reply, Hex("01 04 02 00 23"));
}

TEST(RtuEndToEnd, PortCanBeClosedAndOpenedAgain) {
    SimSession session(45);
    ASSERT_TRUE(session.start({LinkKind::Rtu}));
    QByteArray reply;
    ASSERT_TRUE(session.link(LinkKind::Rtu).exchange(qvn::ReadInputPdu(12, 1), &reply));
    session.link(LinkKind::Rtu).close();
    // Two rounds show the port can be reopened more than once.
    for (int round = 0; round < 2; ++round) {
        RtuClientLink reopened(session.portPath());
        ASSERT_TRUE(reopened.open());
        ASSERT_TRUE(reopened.exchange(qvn::ReadInputPdu(11, 1), &reply));
        EXPECT_EQ(reply, Hex("01 04 02 02 1A"));
    }
}

} // namespace
} // namespace sim::test
