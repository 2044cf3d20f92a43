// Function 0x41 through the real links: a history download as the console runs it, a clear, and
// the duplicate fault.
#include "Hex.h"
#include "RowName.h"
#include "SimSession.h"
#include "UdpSession.h"

#include "console/core/ModbusFrame.h"
#include "tools/controller-sim/WordAt.h"

namespace sim::test {
namespace {

using sim::PrintTo;

constexpr int AlarmKind = 1;
constexpr int EventKind = 3;

QByteArray CountRequest(int kind) {
    return qvn::BlockCommandPdu(1, qvn::FC_LOG, kind, 1, 0);
}
QByteArray RecordRequest(int kind, int number) {
    return qvn::BlockCommandPdu(1, qvn::FC_LOG, kind, 2, number);
}

::testing::AssertionResult Answered(SimProcess& process, const QString& line) {
    process.sendControl(line);
    QString answer;
    if (::testing::AssertionResult got = process.nextOutputLine(&answer); !got)
        return got;
    if (answer != QStringLiteral("ok"))
        return ::testing::AssertionFailure()
               << line.toStdString() << " was answered " << answer.toStdString();
    return ::testing::AssertionSuccess();
}

// The duplicate asked for on the command line or, at run time, through the control channel.
struct DownloadCase {
    const char* name;
    LinkKind link;
    bool atRunTime;
    int host;
};

class HistoryDownload : public ::testing::TestWithParam<DownloadCase> {};

TEST_P(HistoryDownload, CountRecordsAndADuplicatedReply) {
    const DownloadCase& c = GetParam();
    SimSession session(c.host);
    QStringList arguments;
    if (!c.atRunTime)
        arguments << QStringLiteral("--duplicate") << QStringLiteral("1");
    ASSERT_TRUE(session.start({c.link}, arguments));
    ClientLink& link = session.link(c.link);
    if (c.atRunTime) {
        ASSERT_TRUE(Answered(session.process(), QStringLiteral("duplicate 1")));
    }

    // The count comes twice, as from a line that echoes; the second copy is the same frame.
    link.sendRequest(CountRequest(AlarmKind));
    QByteArray first;
    QByteArray second;
    ASSERT_TRUE(link.nextFrame(&first));
    ASSERT_TRUE(link.nextFrame(&second));
    EXPECT_EQ(first, second);
    QByteArray reply;
    ASSERT_TRUE(link.unwrap(first, &reply));
    EXPECT_EQ(reply, Hex("01 41 00 04 01 01 01 2C"));

    // The console asks the newest record first; the next reply comes once only.
    ASSERT_TRUE(link.exchange(RecordRequest(AlarmKind, 299), &reply));
    ASSERT_EQ(reply.size(), 4 + 28);
    EXPECT_EQ(reply.left(6), Hex("01 41 00 1C 01 02"));
    EXPECT_EQ(WordAt(reply, 6), 299);
    ASSERT_TRUE(link.exchange(RecordRequest(EventKind, 0), &reply));
    EXPECT_EQ(reply, Hex("01 41 00 10 03 02 00 00 19 01 05 08 1E 0C 01 01 00 01 00 01"));
    EXPECT_TRUE(link.nothingBuffered());
}

INSTANTIATE_TEST_SUITE_P(Links, HistoryDownload,
                         ::testing::Values(DownloadCase{"RtuCommandLine", LinkKind::Rtu, false, 81},
                                           DownloadCase{"TcpControlLine", LinkKind::Tcp, true, 82}),
                         RowName());

// One controller, one alarm log: a clear on the serial link empties what the UDP console reads,
// and a refused clear leaves it.
TEST(HistoryEndToEnd, ClearOnModbusEmptiesTheUdpConsolesLog) {
    UdpSession session(83);
    const quint16 tcpPort = FreePort(session.address());
    ASSERT_NE(tcpPort, 0);
    ASSERT_TRUE(session.start(
        {QStringLiteral("--tcp"), QStringLiteral("%1:%2").arg(session.address().toString()).arg(tcpPort)},
        1));
    TcpClientLink modbus(session.address(), tcpPort);
    ASSERT_TRUE(modbus.open());
    const QByteArray udpCount = Hex("CC CC AA AA 00 12 34 56 00 05 01 00 00");

    QByteArray reply;
    ASSERT_TRUE(session.exchange(udpCount, &reply));
    EXPECT_EQ(reply, Hex("CC CC AA AA 00 12 34 78 01 01 2C"));

    ASSERT_TRUE(Answered(session.process(), QStringLiteral("refuse-clear 1")));
    ASSERT_TRUE(modbus.exchange(Hex("01 41 00 02 01 03"), &reply));
    EXPECT_EQ(reply, Hex("01 41 00 03 01 03 02"));
    ASSERT_TRUE(modbus.exchange(Hex("01 41 00 02 01 03"), &reply));
    EXPECT_EQ(reply, Hex("01 41 00 03 01 03 01"));
    ASSERT_TRUE(modbus.exchange(CountRequest(AlarmKind), &reply));
    EXPECT_EQ(reply, Hex("01 41 00 04 01 01 00 00"));

    // On UDP too a duplicated reply is the same datagram twice.
    ASSERT_TRUE(Answered(session.process(), QStringLiteral("duplicate 1")));
    session.send(udpCount);
    QByteArray copy;
    ASSERT_TRUE(session.nextDatagram(&reply));
    ASSERT_TRUE(session.nextDatagram(&copy));
    EXPECT_EQ(reply, Hex("CC CC AA AA 00 12 34 78 01 00 00"));
    EXPECT_EQ(copy, reply);
}

} // namespace
} // namespace sim::test
