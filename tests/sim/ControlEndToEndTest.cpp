// The control channel and the ways the simulator ends, through the real process.
#include "Hex.h"
#include "RowName.h"
#include "SimSession.h"

#include "console/core/ModbusFrame.h"

#include <QFileInfo>

namespace sim::test {
namespace {

using sim::PrintTo;

::testing::AssertionResult Answered(SimProcess& process, const QString& line, const QString& expectedStart) {
    // Sends the line on the control channel and reads the next output line as its answer. A failed
    // read is passed up as it is. Otherwise the result fails unless the answer starts with
    // expectedStart, and the failure names both the line and the answer.
    process.sendControl(line);
    QString answer;
    if (::testing::AssertionResult got = process.nextOutputLine(&answer); !got)
        return got;
    if (!answer.startsWith(expectedStart))
        return ::testing::AssertionFailure()
               << line.toStdString() << " was answered " << answer.toStdString();
    return ::testing::AssertionSuccess();
}

TEST(ControlEndToEnd, SetChangesWhatIsPolled) {
    SimSession session(61);
    ASSERT_TRUE(session.start({LinkKind::Tcp}));
    ClientLink& link = session.link(LinkKind::Tcp);
    QByteArray reply;
    ASSERT_TRUE(link.exchange(Hex("01 04 00 01 00 7F"), &reply));
    // The reply holds address, function and byte count (3 bytes), then words from register 1.
    // Register 10 is therefore word 9, at offset 3 + 18, and 0x021C is 540.
    EXPECT_EQ(reply.mid(3 + 2 * 9, 2), Hex("02 1C")); // register 10: 54.0 V

    // Register 10 takes 600 (0x0258, read back below) and 0x1002 is written in hex. Register 300
    // is refused with an error answer, and the exchanges after it show the run still answers.
    ASSERT_TRUE(Answered(session.process(), QStringLiteral("set 10 600"), QStringLiteral("ok")));
    ASSERT_TRUE(Answered(session.process(), QStringLiteral("set 0x1002 0x0099"), QStringLiteral("ok")));
    ASSERT_TRUE(Answered(session.process(), QStringLiteral("set 300 1"), QStringLiteral("error: ")));

    ASSERT_TRUE(link.exchange(Hex("01 04 00 01 00 7F"), &reply));
    EXPECT_EQ(reply.mid(3 + 2 * 9, 2), Hex("02 58"));
    // Read from 0x1001, register 0x1002 is the second word, at offset 3 + 2.
    ASSERT_TRUE(link.exchange(Hex("01 04 10 01 00 33"), &reply));
    EXPECT_EQ(reply.mid(3 + 2, 2), Hex("00 99"));
}

TEST(ControlEndToEnd, QuitLineEndsTheRunAndRemovesTheLink) {
    SimSession session(62);
    ASSERT_TRUE(session.start({LinkKind::Rtu}));
    // The client's end of the serial link is closed before quit. After the process ends, the link
    // path must no longer be a symbolic link.
    session.link(LinkKind::Rtu).close();
    ASSERT_TRUE(Answered(session.process(), QStringLiteral("quit"), QStringLiteral("ok")));
    EXPECT_TRUE(session.process().endsCleanly());
    EXPECT_FALSE(QFileInfo(session.portPath()).isSymLink());
}

TEST(ControlEndToEnd, TerminationSignalEndsTheRunAndRemovesTheLink) {
    SimSession session(63);
    ASSERT_TRUE(session.start({LinkKind::Rtu}));
    session.link(LinkKind::Rtu).close();
    // terminate() sends the termination signal; the run must end cleanly and remove the link just
    // as quit does.
    session.process().process().terminate();
    EXPECT_TRUE(session.process().endsCleanly());
    EXPECT_FALSE(QFileInfo(session.portPath()).isSymLink());
}

// CI jobs run the simulator with nothing (or nothing readable) on standard input.
struct NoInputCase {
    const char* name;
    // A SimProcess member that sets up standard input before the start. The test calls it through
    // this pointer on the session's process.
    void (SimProcess::*prepare)();
    int host;
};

class WithoutControlInput : public ::testing::TestWithParam<NoInputCase> {};

TEST_P(WithoutControlInput, KeepsAnswering) {
    SimSession session(GetParam().host);
    (session.process().*GetParam().prepare)();
    ASSERT_TRUE(session.start({LinkKind::Tcp}));
    QByteArray reply;
    // Two exchanges in a row show the simulator keeps answering after meeting the empty or closed
    // input, not just once.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(session.link(LinkKind::Tcp).exchange(qvn::ReadInputPdu(12, 1), &reply));
        EXPECT_EQ(reply, Hex("01 04 02 00 23"));
    }
    EXPECT_EQ(session.process().process().state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Stdin, WithoutControlInput,
                         ::testing::Values(NoInputCase{"NullDevice", &SimProcess::withInputFromNullDevice,
                                                       64},
                                           NoInputCase{"Closed", &SimProcess::withInputClosed, 65}),
                         RowName());

} // namespace
} // namespace sim::test
