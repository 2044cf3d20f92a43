// Fault runs: the main window polls the simulator and writes a register batch while the link
// misbehaves on purpose. Whatever the fault, the window must not crash or stall, must write only
// what the batch queued, must report success only once every echo came (and failure, once, for a
// batch the fault cut short), and must go back to polling by itself. The simulator's traffic log
// is the witness of what went over the link.
#include "console/core/ModbusFrame.h"
#include "console/forms/main/Main.h"
#include "tests/support/NullModemLine.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TrafficLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace qvn {
namespace {

using test::FreePort;
using test::NullModemLine;
using test::RecordingNotifier;
using test::LoggedFrame;
using test::ReadTrafficLog;
using test::SimProcess;

enum class LinkKind { Serial, Tcp };

enum class Fault {
    CutInReply,      // the link breaks in the middle of a reply
    KilledInBatch,   // the simulator dies between two writes of the batch and comes back (a controller
                     // restarting; on the serial link the line stays up meanwhile)
    DelayedPastTurn, // every reply comes after the next due turn
    Duplicated,      // every reply comes twice
    BadCrcOneInTen,  // a noisy serial line
};

struct FaultCase {
    const char* name;
    LinkKind link;
    Fault fault;
    int host; // 127.0.0.host on TCP, ttyFaultRun<host> on the serial link

    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

using Pair = std::pair<int, int>; // register, value

// Each run writes this many batches one after the other, so that the fault falls on writes and
// echoes as well as on polls.
constexpr int Rounds = 4;

// The batch of one round, sent last-queued first, one pair per echo. Its values are the round's
// own, so that the log tells every write apart.
QList<Pair> BatchOf(int round) {
    return {{60, 100 + round}, {61, 200 + round}, {62, 300 + round}};
}

// A scheduler tick and a short wait for input; no run takes longer than this many ticks.
constexpr int TickWaitMs = 100;
constexpr int MaxTicks = 120;
// Long enough that each reply comes after the request of the next due turn (every third tick).
constexpr int DelayPastTurnMs = 700;

// The register and value of a function 06 frame (request or echo), on either link; none for any
// other frame or, on the serial link, a frame whose CRC is wrong.
std::optional<Pair> WriteOf(LinkKind link, const QByteArray& frame) {
    QByteArray pdu;
    if (link == LinkKind::Serial) {
        if (frame.size() != 8 || RtuFrame(frame.chopped(2)) != frame)
            return std::nullopt;
        pdu = frame.mid(1, 5);
    } else {
        if (frame.size() != 12)
            return std::nullopt;
        pdu = frame.mid(7, 5);
    }
    if (quint8(pdu[0]) != 0x06)
        return std::nullopt;
    const auto word = [&](int at) { return quint8(pdu[at]) * 256 + quint8(pdu[at + 1]); };
    return Pair{word(1), word(3)};
}

// Whether the log shows the fault at work at least once, so that a run cannot pass by missing it.
// A delay and a kill leave no mark in the log.
bool FaultShowsInLog(Fault fault, const QList<LoggedFrame>& frames) {
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const LoggedFrame& frame = frames[i];
        switch (fault) {
        case Fault::CutInReply:
            if (frame.cut)
                return true;
            break;
        case Fault::Duplicated:
            if (frame.reply && i > 0 && frames[i - 1].reply && frames[i - 1].bytes == frame.bytes)
                return true;
            break;
        case Fault::BadCrcOneInTen:
            if (frame.reply && RtuFrame(frame.bytes.chopped(2)) != frame.bytes)
                return true;
            break;
        case Fault::KilledInBatch:
        case Fault::DelayedPastTurn:
            return true;
        }
    }
    return false;
}

class FaultRun : public ::testing::TestWithParam<FaultCase> {
protected:
    LinkKind link() const { return GetParam().link; }

    void startSimulator() {
        sim = std::make_unique<SimProcess>();
        ASSERT_TRUE(sim->start(simArguments, 1));
    }

    // Starts the simulator on this run's own link, with its traffic log, and runs the connect
    // sequence through to polling.
    void connect() {
        ASSERT_TRUE(dir.isValid());
        logPath = dir.filePath(QStringLiteral("traffic.log"));
        const int host = GetParam().host;
        if (link() == LinkKind::Serial) {
            const QString path = dir.filePath(QStringLiteral("ttyFaultRun%1").arg(host));
            if (GetParam().fault == Fault::KilledInBatch) {
                // The line is the test's, so the console's port stays open while the simulator is
                // down; the simulator serves the line's other end.
                ASSERT_TRUE(line.open());
                ASSERT_TRUE(QFile::link(line.devicePath(NullModemLine::A), path));
                simArguments = {QStringLiteral("--rtu-device"), line.devicePath(NullModemLine::B)};
            } else {
                simArguments = {QStringLiteral("--rtu"), path};
            }
            simArguments << QStringLiteral("--log") << logPath;
            ASSERT_NO_FATAL_FAILURE(startSimulator());
            ASSERT_TRUE(form.ComPort11->setDeviceName(path));
            ASSERT_TRUE(form.ComPort11->open());
            form.state.ConnMode = ConnSerial;
            form.state.SerialActive = 1;
        } else {
            const QHostAddress address(QStringLiteral("127.0.0.%1").arg(host));
            const quint16 port = FreePort(address);
            ASSERT_NE(port, 0);
            simArguments = {QStringLiteral("--tcp"),
                            QStringLiteral("%1:%2").arg(address.toString()).arg(port)};
            simArguments << QStringLiteral("--log") << logPath;
            ASSERT_NO_FATAL_FAILURE(startSimulator());
            form.IdTCPClient1->setHost(address.toString());
            form.IdTCPClient1->setPort(port);
            form.state.ConnMode = ConnTcp;
            ASSERT_TRUE(form.IdTCPClient1->connectToHost());
        }
        ASSERT_TRUE(tickUntil([&] { return form.state.RectMode == rect_mode::Poll; })) << "connect sequence";
    }

    void control(const QString& line) {
        sim->sendControl(line);
        QString answer;
        ASSERT_TRUE(sim->nextOutputLine(&answer));
        ASSERT_EQ(answer, QStringLiteral("ok")) << line.toStdString();
    }

    // Each tick also checks a new box against the log: when a success is shown, every pair of
    // the batch must have had its echo.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = MaxTicks) {
        for (int i = 0; i < maxTicks && !done(); ++i) {
            form.Timer1Timer();
            QTest::qWait(TickWaitMs);
            checkBox();
        }
        return done();
    }

    void checkBox() {
        if (boxes.boxes().size() <= boxesChecked)
            return;
        EXPECT_EQ(boxes.boxes().size(), boxesChecked + 1) << "one box for one batch";
        boxesChecked = boxes.boxes().size();
        // A batch the fault cut short (an echo lost or too late, the link gone) says so.
        if (boxes.texts().last() == QStringLiteral(" Setting Fail!!"))
            return;
        EXPECT_EQ(boxes.texts().last(), QStringLiteral(" Setting Sucess!!"));
        std::map<Pair, int> echoes;
        for (const LoggedFrame& frame : ReadTrafficLog(logPath)) {
            if (frame.reply) {
                if (const std::optional<Pair> pair = WriteOf(link(), frame.bytes))
                    ++echoes[*pair];
            }
        }
        for (const Pair& pair : BatchOf(round))
            EXPECT_GT(echoes[pair], 0)
                << "success shown before the echo of " << pair.first << " = " << pair.second;
    }

    // A settings dialog's batch: on the serial link the dialog holds the link from its opening.
    void startBatch() {
        if (link() == LinkKind::Serial)
            form.state.RectMode = rect_mode::DialogOwnsLink;
        form.state.RegWriteQueue.begin();
        for (const Pair& pair : BatchOf(round))
            form.QueueWrite(pair.first, pair.second);
        ASSERT_TRUE(form.StartWrites());
    }

    // The writes in the log: only pairs of the batches, each at most once.
    void expectOnlyQueuedWrites() {
        QList<Pair> queued;
        for (int r = 0; r < Rounds; ++r)
            queued += BatchOf(r);
        std::map<Pair, int> writes;
        for (const LoggedFrame& frame : ReadTrafficLog(logPath)) {
            if (frame.request) {
                if (const std::optional<Pair> pair = WriteOf(link(), frame.bytes))
                    ++writes[*pair];
            }
        }
        EXPECT_GE(writes.size(), size_t(Rounds)) << "each batch's first write went out";
        for (const auto& [pair, times] : writes) {
            EXPECT_TRUE(queued.contains(pair)) << "unasked write of " << pair.first << " = " << pair.second;
            EXPECT_EQ(times, 1) << pair.first << " = " << pair.second << " written again";
        }
    }

    // Block 0 decoded again after it was cleared.
    void expectPollingResumes() {
        form.state.InputRegs[7] = 0;
        const auto polled = [&] { return form.state.InputRegs[7] == 220; };
        EXPECT_TRUE(tickUntil(polled)) << "polling resumed and decoded block 0";
        EXPECT_EQ(form.state.RectMode, rect_mode::Poll);
    }

    QTemporaryDir dir;
    // The serial line of a run whose simulator restarts; it outlives the simulator and the window.
    NullModemLine line;
    QString logPath;
    QStringList simArguments;
    std::unique_ptr<SimProcess> sim;
    RecordingNotifier boxes;
    TMain_Form form;
    int round = 0;
    qsizetype boxesChecked = 0;
};

TEST_P(FaultRun, WritesOnlyWhatWasAskedAndPollsAgain) {
    ASSERT_NO_FATAL_FAILURE(connect());
    const Fault fault = GetParam().fault;
    switch (fault) {
    case Fault::CutInReply:
        ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("cut")));
        break;
    case Fault::DelayedPastTurn:
        ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("delay %1").arg(DelayPastTurnMs)));
        break;
    case Fault::Duplicated:
        ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("duplicate 1000")));
        break;
    case Fault::BadCrcOneInTen:
        ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("corrupt-every 10")));
        break;
    case Fault::KilledInBatch:
        break;
    }
    for (round = 0; round < Rounds; ++round) {
        // Polling under the fault, so the cut or the noise falls on polls as well as on the batch.
        for (int tick = 0; tick < 4; ++tick) {
            form.Timer1Timer();
            QTest::qWait(TickWaitMs);
        }
        ASSERT_NO_FATAL_FAILURE(startBatch());
        if (fault == Fault::CutInReply) {
            ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("cut"))); // and on one of the batch's echoes
        }
        if (fault == Fault::KilledInBatch) {
            // Between the echo of the first write and the next one's.
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return form.state.RegWriteQueue.count < 2; }, SimProcess::WaitMs));
            sim->process().kill();
            ASSERT_TRUE(sim->process().waitForFinished(SimProcess::WaitMs));
            (void)tickUntil([] { return false; }, 3); // the window notices the loss
            ASSERT_NO_FATAL_FAILURE(startSimulator());
        }
        ASSERT_TRUE(tickUntil([&] { return !form.WritesPending(); })) << "batch " << round << " ended";
        if (link() == LinkKind::Serial)
            form.giveLinkBack(); // the dialog is left
    }
    round = Rounds - 1; // a box from here on would belong to the last batch

    if (fault == Fault::DelayedPastTurn) {
        ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("delay 0")));
    }
    ASSERT_NO_FATAL_FAILURE(expectPollingResumes());
    expectOnlyQueuedWrites();
    checkBox();
    EXPECT_LE(boxes.boxes().size(), Rounds);
    EXPECT_TRUE(FaultShowsInLog(fault, ReadTrafficLog(logPath)));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultRun,
    ::testing::Values(FaultCase{"SerialCutInReply", LinkKind::Serial, Fault::CutInReply, 251},
                      FaultCase{"TcpCutInReply", LinkKind::Tcp, Fault::CutInReply, 251},
                      FaultCase{"TcpKilledInBatch", LinkKind::Tcp, Fault::KilledInBatch, 252},
                      FaultCase{"SerialKilledInBatch", LinkKind::Serial, Fault::KilledInBatch, 255},
                      FaultCase{"SerialDelayedPastTurn", LinkKind::Serial, Fault::DelayedPastTurn, 252},
                      FaultCase{"TcpDelayedPastTurn", LinkKind::Tcp, Fault::DelayedPastTurn, 253},
                      FaultCase{"SerialDuplicated", LinkKind::Serial, Fault::Duplicated, 253},
                      FaultCase{"TcpDuplicated", LinkKind::Tcp, Fault::Duplicated, 254},
                      FaultCase{"SerialBadCrcOneInTen", LinkKind::Serial, Fault::BadCrcOneInTen, 254}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qvn
