// The simulator on a serial device it did not make (--rtu-device): here one end of a null-modem
// line of the test, whose other end a client opens as a serial port. The line outlives the
// simulator, so a simulator killed and started again is a controller restarting on an intact line.
#include "Hex.h"
#include "SimSession.h"

#include "console/core/ModbusFrame.h"
#include "tests/support/NullModemLine.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace sim::test {
namespace {

using qvn::test::NullModemLine;
using qvn::test::TestPseudoTerminal;

class SerialDeviceEndToEnd : public ::testing::Test {
protected:
    // The client's end gets a name of this test's own: serial ports lock by name.
    void openLine(int host) {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(line.open());
        const QString clientPath = dir.filePath(QStringLiteral("ttyDevice%1").arg(host));
        ASSERT_TRUE(QFile::link(line.devicePath(NullModemLine::A), clientPath));
        client = std::make_unique<RtuClientLink>(clientPath);
        ASSERT_TRUE(client->open());
    }

    void startSimulator(const QString& logName) {
        sim = std::make_unique<SimProcess>();
        ASSERT_TRUE(sim->start({QStringLiteral("--rtu-device"), line.devicePath(NullModemLine::B),
                                QStringLiteral("--log"), dir.filePath(logName)},
                               1));
    }

    QTemporaryDir dir;
    NullModemLine line;
    std::unique_ptr<RtuClientLink> client;
    std::unique_ptr<SimProcess> sim;
};

TEST_F(SerialDeviceEndToEnd, AnswersOnTheDevice) {
    ASSERT_NO_FATAL_FAILURE(openLine(81));
    ASSERT_NO_FATAL_FAILURE(startSimulator(QStringLiteral("traffic.log")));
    EXPECT_EQ(sim->outputLines().value(0),
              QStringLiteral("RTU on device %1").arg(line.devicePath(NullModemLine::B)));

    QByteArray reply;
    ASSERT_TRUE(client->exchange(qvn::ReadInputPdu(10, 1), &reply));
    EXPECT_EQ(reply, Hex("01 04 02 02 1C")); // DC voltage 54.0 V
    const QStringList log = TrafficLogLines(dir.filePath(QStringLiteral("traffic.log")));
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(" rtu < ") + HexText(qvn::RtuFrame(qvn::ReadInputPdu(10, 1)))))
        << log[0].toStdString();
}

// The client's port stays open across the restart and is answered again; a request sent while the
// simulator was down is never carried out, nor answered ahead of the next one.
TEST_F(SerialDeviceEndToEnd, RestartedOnTheSameLineAnswersAgainAndNotWhatCameMeanwhile) {
    ASSERT_NO_FATAL_FAILURE(openLine(82));
    ASSERT_NO_FATAL_FAILURE(startSimulator(QStringLiteral("before.log")));
    QByteArray reply;
    ASSERT_TRUE(client->exchange(qvn::ReadInputPdu(10, 1), &reply));

    sim->process().kill();
    ASSERT_TRUE(sim->process().waitForFinished(SimProcess::WaitMs));
    const QByteArray writeWhileDown = qvn::WriteSinglePdu(0x31, 0x0300);
    client->sendRequest(writeWhileDown);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return line.bytesWaitingAt(NullModemLine::B) == 8; }, SimProcess::WaitMs))
        << "the request reached the simulator's end";

    ASSERT_NO_FATAL_FAILURE(startSimulator(QStringLiteral("after.log")));
    ASSERT_TRUE(client->exchange(qvn::ReadInputPdu(10, 1), &reply));
    EXPECT_EQ(reply, Hex("01 04 02 02 1C"));
    EXPECT_TRUE(client->nothingBuffered());
    const QStringList log = TrafficLogLines(dir.filePath(QStringLiteral("after.log")));
    ASSERT_EQ(log.size(), 2) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(log[0].endsWith(HexText(qvn::RtuFrame(writeWhileDown))));
}

// The far end of the device goes away: the simulator says so, stops listening on the line (whose
// descriptor would stay readable) and still obeys its control lines.
TEST(SerialDeviceHangUp, IsReportedAndTheSimulatorKeepsRunning) {
    TestPseudoTerminal terminal;
    ASSERT_TRUE(terminal.open());
    SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--rtu-device"), terminal.slavePath()}, 1));

    terminal.closeMaster();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return sim.errorText().contains(QStringLiteral("no longer answering on it")); },
                        SimProcess::WaitMs))
        << sim.errorText().toStdString();
    sim.sendControl(QStringLiteral("quit"));
    EXPECT_TRUE(sim.endsCleanly());
}

TEST(SerialDeviceRefused, AnythingButAnOpenableTerminalWithExitCodeOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plainFile = dir.filePath(QStringLiteral("notATerminal"));
    QFile file(plainFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString missing = dir.filePath(QStringLiteral("ttyMissing"));

    const struct {
        QString path;
        QString message;
    } cases[] = {
        {plainFile,
         QStringLiteral("controller-sim: %1 is not a serial device (not a terminal)").arg(plainFile)},
        {missing, QStringLiteral("controller-sim: cannot open the serial device %1: ").arg(missing)},
        {QStringLiteral("/dev/null"), QStringLiteral("controller-sim: /dev/null is not a serial device")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        SimProcess sim;
        ASSERT_TRUE(sim.runToEnd({QStringLiteral("--rtu-device"), c.path}));
        EXPECT_EQ(sim.process().exitCode(), 1);
        EXPECT_TRUE(sim.errorText().startsWith(c.message)) << sim.errorText().toStdString();
    }
}

} // namespace
} // namespace sim::test
