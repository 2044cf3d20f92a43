// The fault options through the real links: what a console meets when the controller misbehaves.
#include "Hex.h"
#include "RowName.h"
#include "SimSession.h"

#include "console/core/ModbusFrame.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QTest>

namespace sim::test {
namespace {

using sim::PrintTo;

// A fault asked for on the command line or, at run time, through the control channel.
struct DropCase {
    const char* name;
    LinkKind link;
    // When atRunTime is set, drop 1 is sent on the control channel after the start; otherwise
    // --drop 1 is passed on the command line.
    bool atRunTime;
    int host;
};

class DroppedReply : public ::testing::TestWithParam<DropCase> {};

TEST_P(DroppedReply, RequestIsCarriedOutButNotAnswered) {
    const DropCase& c = GetParam();
    SimSession session(c.host);
    // The traffic log is asked for in both cases, for the checks at the end.
    QStringList arguments{QStringLiteral("--log"), session.logPath()};
    if (!c.atRunTime)
        arguments << QStringLiteral("--drop") << QStringLiteral("1");
    ASSERT_TRUE(session.start({c.link}, arguments));
    if (c.atRunTime) {
        // The control answer is read before any request is sent, so the fault is in place when the
        // write arrives.
        session.process().sendControl(QStringLiteral("drop 1"));
        QString answer;
        ASSERT_TRUE(session.process().nextOutputLine(&answer));
        EXPECT_EQ(answer, QStringLiteral("ok"));
    }
    ClientLink& link = session.link(c.link);

    // The write's echo is dropped; the read after it is answered and sees the written value. Had
    // the echo been sent, it would be the first reply to arrive.
    link.sendRequest(qvn::WriteSinglePdu(0x31, 0x0226));
    QByteArray reply;
    // 0x0226 read back from register 0x31 shows the unanswered write was carried out.
    ASSERT_TRUE(link.exchange(qvn::ReadInputPdu(0x31, 1), &reply));
    EXPECT_EQ(reply, Hex("01 04 02 02 26"));
    // Nothing else waits on the link, so the echo was not sent late either.
    EXPECT_TRUE(link.nothingBuffered());

    const QStringList log = session.logLines();
    ASSERT_EQ(log.size(), 4) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[1].contains(QStringLiteral(" > dropped "))) << log[1].toStdString();
    EXPECT_TRUE(log[1].endsWith(HexText(c.link == LinkKind::Rtu
                                            ? qvn::RtuFrame(qvn::WriteSinglePdu(0x31, 0x0226))
                                            : qvn::TcpFrame(1, qvn::WriteSinglePdu(0x31, 0x0226)))))
        << log[1].toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sources, DroppedReply,
                         ::testing::Values(DropCase{"RtuCommandLine", LinkKind::Rtu, false, 51},
                                           DropCase{"RtuControlLine", LinkKind::Rtu, true, 52},
                                           DropCase{"TcpCommandLine", LinkKind::Tcp, false, 53},
                                           DropCase{"TcpControlLine", LinkKind::Tcp, true, 54}),
                         RowName());

TEST(CorruptCrcEndToEnd, OnlyTheNextRtuReplyIsCorrupted) {
    SimSession session(55);
    // --corrupt-crc affects one reply, and the TCP exchange first shows that TCP replies do not
    // use it up.
    ASSERT_TRUE(session.start({LinkKind::Rtu, LinkKind::Tcp}, {QStringLiteral("--corrupt-crc")}));
    QByteArray reply;

    // TCP replies have no CRC and leave the corruption for the serial link.
    ASSERT_TRUE(session.link(LinkKind::Tcp).exchange(qvn::ReadInputPdu(12, 1), &reply));
    EXPECT_EQ(reply, Hex("01 04 02 00 23"));

    ClientLink& rtu = session.link(LinkKind::Rtu);
    rtu.sendRequest(qvn::ReadInputPdu(12, 1));
    QByteArray frame;
    ASSERT_TRUE(rtu.nextFrame(&frame));
    EXPECT_FALSE(qvn::RtuCrcMatches(frame));
    // Inverting the next-to-last byte, the CRC's low byte, gives back the correct frame, so only
    // that byte was changed.
    frame[frame.size() - 2] = char(~quint8(frame[frame.size() - 2]));
    EXPECT_EQ(frame, qvn::RtuFrame(Hex("01 04 02 00 23")));

    // The RTU reply after it is whole again.
    ASSERT_TRUE(rtu.exchange(qvn::ReadInputPdu(12, 1), &reply));
    EXPECT_EQ(reply, Hex("01 04 02 00 23"));
}

// A cut reply leaves in its first half only; on TCP the connection closes after it, and the log
// tells what left.
TEST(CutReplyEndToEnd, TcpSendsHalfAReplyAndCloses) {
    SimSession session(251);
    ASSERT_TRUE(session.start({LinkKind::Tcp}, {QStringLiteral("--log"), session.logPath()}));
    session.process().sendControl(QStringLiteral("cut"));
    QString answer;
    ASSERT_TRUE(session.process().nextOutputLine(&answer));
    ASSERT_EQ(answer, QStringLiteral("ok"));

    // A raw socket lets the test see the received bytes and the close directly.
    QTcpSocket socket;
    socket.connectToHost(session.address(), session.tcpPort());
    ASSERT_TRUE(socket.waitForConnected(ClientLink::WaitMs));
    socket.write(qvn::TcpFrame(7, qvn::ReadInputPdu(12, 1)));
    const QByteArray whole = qvn::TcpFrame(7, Hex("01 04 02 00 23"));
    QByteArray received;
    // Bytes are gathered on every poll until the socket is unconnected or the wait runs out, and
    // once more afterwards, so nothing that arrived with the close is lost.
    const bool closed = QTest::qWaitFor(
        [&] {
            received += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        ClientLink::WaitMs);
    received += socket.readAll();
    EXPECT_TRUE(closed);
    EXPECT_EQ(received, whole.left(whole.size() / 2));
    const QStringList log = session.logLines();
    ASSERT_FALSE(log.isEmpty());
    // The last log line records the cut bytes only.
    EXPECT_TRUE(log.last().endsWith(QStringLiteral("tcp > cut ") + HexText(whole.left(whole.size() / 2))))
        << log.last().toStdString();
}

TEST(CutReplyEndToEnd, SerialLineLosesTheRestOfTheReplyOnly) {
    SimSession session(252);
    ASSERT_TRUE(session.start({LinkKind::Rtu}));
    session.process().sendControl(QStringLiteral("cut"));
    QString answer;
    ASSERT_TRUE(session.process().nextOutputLine(&answer));
    ASSERT_EQ(answer, QStringLiteral("ok"));

    ClientLink& rtu = session.link(LinkKind::Rtu);
    rtu.sendRequest(qvn::ReadInputPdu(12, 1));
    const QByteArray whole = qvn::RtuFrame(Hex("01 04 02 00 23"));
    // Serial bytes may come in several reads; this joins all reads recorded so far.
    const auto joined = [&] {
        QByteArray bytes;
        for (const QByteArray& read : rtu.reads())
            bytes += read;
        return bytes;
    };
    // The whole frame is 5 bytes plus the 2-byte CRC, so half is 3. The test waits for at least 3
    // bytes, then requires exactly those first 3.
    EXPECT_TRUE(QTest::qWaitFor([&] { return joined().size() >= whole.size() / 2; }, ClientLink::WaitMs));
    EXPECT_EQ(joined(), whole.left(whole.size() / 2));
}

class SplitReply : public ::testing::TestWithParam<LinkKind> {};

TEST_P(SplitReply, ArrivesInPiecesAndReassembles) {
    SimSession session(56);
    // --split 3 breaks each reply into pieces. Reading 0x33 registers from 0x1001 gives 0x66 data
    // bytes, so the reassembled reply is 3 + 102 bytes. More than one read shows it arrived in
    // pieces.
    ASSERT_TRUE(session.start({GetParam()}, {QStringLiteral("--split"), QStringLiteral("3")}));
    ClientLink& link = session.link(GetParam());
    QByteArray reply;
    ASSERT_TRUE(link.exchange(Hex("01 04 10 01 00 33"), &reply));
    EXPECT_EQ(reply.left(3), Hex("01 04 66"));
    EXPECT_EQ(reply.size(), 3 + 0x66);
    EXPECT_GT(link.reads().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Links, SplitReply, ::testing::Values(LinkKind::Rtu, LinkKind::Tcp),
                         LinkKindParamName());

// Late, split replies still leave in the order of their requests, never interleaved.
class DelayedReplies : public ::testing::TestWithParam<LinkKind> {};

TEST_P(DelayedReplies, KeepTheirOrder) {
    SimSession session(57);
    // Each reply waits 30 ms and goes in two pieces. Both requests are sent before either reply is
    // read.
    ASSERT_TRUE(session.start({GetParam()}, {"--delay", "30", "--split", "2"}));
    ClientLink& link = session.link(GetParam());
    link.sendRequest(qvn::ReadInputPdu(10, 1));
    link.sendRequest(qvn::ReadInputPdu(12, 1));
    QByteArray frame;
    QByteArray reply;
    // Frames are taken one at a time. The first must be register 10's (0x021C) and the second
    // register 12's (0x0023), so the second reply's pieces neither overtook nor mixed with the
    // first.
    ASSERT_TRUE(link.nextFrame(&frame));
    ASSERT_TRUE(link.unwrap(frame, &reply));
    EXPECT_EQ(reply, Hex("01 04 02 02 1C"));
    ASSERT_TRUE(link.nextFrame(&frame));
    ASSERT_TRUE(link.unwrap(frame, &reply));
    EXPECT_EQ(reply, Hex("01 04 02 00 23"));
}

INSTANTIATE_TEST_SUITE_P(Links, DelayedReplies, ::testing::Values(LinkKind::Rtu, LinkKind::Tcp),
                         LinkKindParamName());

TEST(TrafficLogEndToEnd, EachFrameIsOneLineAsItWent) {
    SimSession session(58);
    ASSERT_TRUE(session.start({LinkKind::Rtu, LinkKind::Tcp}, {QStringLiteral("--log"), session.logPath()}));
    const QByteArray rtuRequest = qvn::RtuFrame(Hex("01 04 10 01 00 33"));
    const QByteArray tcpRequest = qvn::TcpFrame(1, Hex("01 64 00 02 01 01"));
    QByteArray rtuReply;
    QByteArray tcpReply;
    // Each exchange finishes before the other link is used, which fixes the order of the log.
    session.link(LinkKind::Rtu).sendRaw(rtuRequest);
    ASSERT_TRUE(session.link(LinkKind::Rtu).nextFrame(&rtuReply));
    session.link(LinkKind::Tcp).sendRaw(tcpRequest);
    ASSERT_TRUE(session.link(LinkKind::Tcp).nextFrame(&tcpReply));

    const QStringList expected{
        QStringLiteral("rtu < ") + HexText(rtuRequest),
        QStringLiteral("rtu > ") + HexText(rtuReply),
        QStringLiteral("tcp < ") + HexText(tcpRequest),
        QStringLiteral("tcp > ") + HexText(tcpReply),
    };
    const QStringList log = session.logLines();
    ASSERT_EQ(log.size(), expected.size()) << log.join(QLatin1Char('\n')).toStdString();
    // Every log line starts with a 13-character time, hh:mm:ss.mmm and a space, followed by the
    // link, the direction and the frame in hex.
    const QRegularExpression timestamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d $"));
    for (int i = 0; i < log.size(); ++i) {
        EXPECT_TRUE(timestamp.match(log[i].left(13)).hasMatch()) << log[i].toStdString();
        EXPECT_EQ(log[i].mid(13), expected[i]);
    }
}

} // namespace
} // namespace sim::test
