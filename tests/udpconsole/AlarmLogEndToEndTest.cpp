// The whole alarm log from the simulator through the UDP console's own socket, with a reply
// dropped, replies duplicated and a stretch of replies slower than the request pace: every record
// must be shown once, in its row, the download must complete, and its export must hold it all.
// Then at Timer1's own pace through a link that holds every datagram (DelayingRelay): answers
// that overtake one another still fill each row once, and answers that are only late are waited
// for, each record asked once. "통신해제" cuts a download, and its window says so.
#include "shared/forms/FormKeeper.h"
#include "shared/forms/u_hist.h"
#include "shared/history/HistoryRecords.h"
#include "shared/platform/Clock.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/Timers.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"
#include "tests/support/StoredWorkbook.h"
#include "tests/udpconsole/DelayingRelay.h"
#include "tools/controller-sim/HistoryLogs.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <optional>

namespace qvn::udp {
namespace {

constexpr int WaitMs = 5000;
// A tick every few milliseconds keeps the whole log within seconds; the console's own 100 ms
// pace would take half a minute.
constexpr int TickMs = 4;
constexpr int DownloadLimitMs = 60000;
// The whole log through the reordering link: some 0.7 s a record at Timer1's own pace, three and
// a half minutes; the suite's ctest time-out leaves room for a busy machine.
constexpr int ReorderingDownloadLimitMs = 540000;

class AlarmLogEndToEnd : public ::testing::Test {
protected:
    AlarmLogEndToEnd() {
        SetTraceSink([this](const QByteArray& line) {
            if (line.contains("record reply dropped"))
                ++droppedReplies;
        });
    }
    ~AlarmLogEndToEnd() override {
        SetTraceSink({});
        DestroyForms();
    }

    // The simulator and the main window on address, connected, with a first status reply in;
    // through a relay holding each datagram for delays when one is given, with Timer1 running at
    // its own pace, else straight to the simulator with Timer1 stopped for the test's own ticks.
    void start(const QString& address, std::optional<test::DelayingRelay::Delays> delays = std::nullopt) {
        const quint16 simPort = test::FreeUdpPort(QHostAddress(address));
        ASSERT_NE(simPort, 0);
        ASSERT_TRUE(
            sim.start({QStringLiteral("--udp"), QStringLiteral("%1:%2").arg(address).arg(simPort)}, 1));
        quint16 controllerPort = simPort;
        if (delays) {
            // A seed of the run's own, or the one given to repeat a run.
            bool given = false;
            const quint32 seed = qEnvironmentVariable("QVN_RELAY_SEED").toUInt(&given);
            relaySeed = given ? seed : QRandomGenerator::global()->generate();
            std::cout << "DelayingRelay seed " << relaySeed << " (QVN_RELAY_SEED=" << relaySeed
                      << " repeats its delays)" << std::endl;
            RecordProperty("relay_seed", std::to_string(relaySeed));
            relay = std::make_unique<test::DelayingRelay>(QHostAddress(address), simPort, *delays, relaySeed);
            ASSERT_TRUE(relay->bound());
            controllerPort = relay->port();
        }
        form = new TMain_Form(UdpPorts{test::FreeUdpPort(QHostAddress(address)), controllerPort});
        KeepUntilExit(form);
        Forms().Main_Form = form;
        form->edtHostIP->setText(address);
        form->LogIn_Pass();
        form->IP_ReadClick();
        form->CBoxLAdressen->addItem(address);
        form->CBoxLAdressen->setCurrentIndex(form->CBoxLAdressen->count() - 1);
        form->CBoxLAdressenChange();
        form->btnConnectClick();
        ASSERT_TRUE(form->IdUDPServer1.isBound());
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->state.RecvCount >= 1; }, WaitMs));
        // Straight to the simulator, the test ticks the scheduler itself from here on.
        if (!relay)
            DisableTimer(*form->Timer1);
    }

    // The rows from 1 to rows show the records of the simulator's log, the newest first.
    void expectNewestFirst(const HistoryWindow& window, int rows) const {
        const sim::AlarmLog log = sim::GeneratedAlarmLog();
        for (int row = 1; row <= rows; ++row) {
            const QStringList cells = HistoryRowCells(history_kind::Alarm, row,
                                                      log.record(log.count() - row).value(), form->AlarmNames)
                                          .value();
            QStringList shown;
            for (int c = 0; c < cells.size(); ++c)
                shown << window.cellText(c, row);
            ASSERT_EQ(shown, cells) << "row " << row;
        }
    }

    // Sends a control line and waits for the simulator to take it.
    void control(const QString& line) {
        sim.sendControl(line);
        QString answer;
        ASSERT_TRUE(sim.nextOutputLine(&answer)) << line.toStdString();
        ASSERT_EQ(answer, QStringLiteral("ok")) << line.toStdString();
    }

    // Ticks the scheduler until the download has ended, with the faults put in on the way: a
    // dropped reply, duplicated replies, then replies delayed over several ticks, so each
    // request goes out again and again before its answer comes.
    void runWithFaults() {
        struct Fault {
            int atRecord;   // put in once this record is awaited
            int afterTicks; // or this many ticks after the fault before
            QString line;
        };
        const Fault faults[] = {{5, 0, QStringLiteral("drop 1")},
                                {10, 0, QStringLiteral("duplicate 3")},
                                {15, 0, QStringLiteral("delay 30")},
                                {0, 40, QStringLiteral("delay 0")}};
        size_t next = 0;
        int ticksSinceFault = 0;
        QElapsedTimer clock;
        clock.start();
        while (form->state.HistoryActive == 1 && clock.elapsed() < DownloadLimitMs) {
            if (next < std::size(faults)) {
                const Fault& fault = faults[next];
                const bool due = fault.afterTicks > 0 ? ticksSinceFault >= fault.afterTicks
                                                      : form->state.HistoryIndex >= fault.atRecord;
                if (due) {
                    ASSERT_NO_FATAL_FAILURE(control(fault.line));
                    ++next;
                    ticksSinceFault = 0;
                }
            }
            form->scheduler.tick();
            ++ticksSinceFault;
            QTest::qWait(TickMs);
        }
        EXPECT_EQ(next, std::size(faults));
    }

    test::SimProcess sim;
    std::unique_ptr<test::DelayingRelay> relay;
    quint32 relaySeed = 0;
    TMain_Form* form = nullptr;
    test::RecordingNotifier boxes;
    int droppedReplies = 0;
};

TEST_F(AlarmLogEndToEnd, EveryRecordOnceInOrderAndExported) {
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral("127.0.0.231")));
    QTemporaryDir folder;
    TfrmHistory* window = form->beginAlarmLog();
    window->setExportFolder(folder.path());
    ASSERT_NO_FATAL_FAILURE(runWithFaults());

    const int count = sim::GeneratedAlarmLog().count();
    ASSERT_EQ(form->state.HistoryActive, 0) << "the download did not end";
    EXPECT_EQ(form->state.HistoryIndex, count);
    EXPECT_EQ(window->recordsShown(), count);
    ASSERT_NO_FATAL_FAILURE(expectNewestFirst(*window, count));
    EXPECT_EQ(boxes.texts(), QStringList{QString::number(count) + QStringLiteral("개 데이터\r저장됨!!")});
    EXPECT_GE(droppedReplies, 3) << "the duplicated and delayed replies reached the console";
    EXPECT_FALSE(form->Timer1->isActive());

    // For a reviewer: the window as the operator sees it after the download.
    const QString gallery = QStringLiteral(QT_TESTCASE_BUILDDIR "/gallery");
    QDir().mkpath(gallery);
    window->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(gallery + QStringLiteral("/udp-alarm-log.png")));

    const ScopedClock at(QDateTime(QDate(2025, 6, 16), QTime(14, 5, 9)));
    ASSERT_TRUE(window->bbtFileSave->isEnabled());
    window->bbtFileSave->click();
    const QString file = folder.filePath(QStringLiteral("QVN-7180(140509).xlsx"));
    ASSERT_TRUE(QFile::exists(file)) << QDir(folder.path()).entryList(QDir::Files).join(' ').toStdString();
    const test::StoredWorkbook book(file);
    EXPECT_EQ(book.cells.value("A1").value, QStringLiteral("QVN-7180 Log Data"));
    EXPECT_EQ(book.cells.value("K2").value, QStringLiteral("Alarm"));
    const QList<QStringList> rows = window->sheet().rows;
    ASSERT_EQ(rows.size(), count);
    EXPECT_EQ(book.recordsDifferingFrom(rows, window->gridColumnCount()), QStringList{});
    // Columns A to K, rows 1 to count + 2, and nothing beyond.
    const QRegularExpression reference(QStringLiteral("^([A-Z]+)(\\d+)$"));
    for (const QString& cell : book.cells.keys()) {
        const QRegularExpressionMatch match = reference.match(cell);
        ASSERT_TRUE(match.hasMatch()) << cell.toStdString();
        EXPECT_LE(match.captured(1), QStringLiteral("K")) << cell.toStdString();
        EXPECT_EQ(match.captured(1).size(), 1) << cell.toStdString();
        EXPECT_LE(match.captured(2).toInt(), count + 2) << cell.toStdString();
    }

    // Closing gives the link back to status polling.
    window->bbtClose->click();
    EXPECT_TRUE(form->Timer1->isActive());
    const int received = form->state.RecvCount;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return form->memo1->toPlainText().contains(QStringLiteral("CCCCAAAA00421225")) &&
                   form->state.RecvCount > received;
        },
        WaitMs));
}

// The whole log through a link that holds each datagram a random 100 to 500 ms each way, so that
// datagrams overtake one another whenever more than one is on its way, at Timer1's own pace:
// every record once, newest first, and the box counts them. About 0.7 s a record: three and a half
// minutes.
TEST_F(AlarmLogEndToEnd, EveryRecordOnceNewestFirstThroughALinkThatReorders) {
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral("127.0.0.233"), test::DelayingRelay::Delays{100, 500}));
    TfrmHistory* window = form->beginAlarmLog();
    const int count = sim::GeneratedAlarmLog().count();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, ReorderingDownloadLimitMs))
        << form->state.HistoryIndex - 1 << " of " << count << " records in time (relay seed " << relaySeed
        << ")";
    EXPECT_EQ(boxes.texts(), QStringList{QString::number(count) + QStringLiteral("개 데이터\r저장됨!!")});
    EXPECT_EQ(window->recordsShown(), count);
    ASSERT_NO_FATAL_FAILURE(expectNewestFirst(*window, count));
    EXPECT_EQ(window->sheet().rows.size(), count) << "what the workbook would hold";
    EXPECT_EQ(relay->recordRequests().size(), count);
}

// Answers 300 ms late, well within a request's wait: each record is asked once, not again on
// every 100 ms tick until its answer comes.
TEST_F(AlarmLogEndToEnd, RepliesThreeHundredMsLateEachRecordAskedOnce) {
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral("127.0.0.234"), test::DelayingRelay::Delays{150, 150}));
    TfrmHistory* window = form->beginAlarmLog();
    constexpr int Rows = 20;
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->recordsShown() >= Rows; }, Rows * 2000));
    window->bbtReqStop->click();
    const int shown = window->recordsShown();
    ASSERT_NO_FATAL_FAILURE(expectNewestFirst(*window, shown));
    const QMap<int, int>& asked = relay->recordRequests();
    const int count = sim::GeneratedAlarmLog().count();
    for (int row = 1; row <= shown; ++row)
        EXPECT_EQ(asked.value(count - row), 1) << "record " << count - row;
}

// "통신해제" while records are awaited: the download ends with the rows it got, its window says
// why in its title, and closing the window leaves Timer1 off for the link that was closed.
TEST_F(AlarmLogEndToEnd, DisconnectCutsTheDownloadAndItsWindowSaysSo) {
    ASSERT_NO_FATAL_FAILURE(start(QStringLiteral("127.0.0.235")));
    TfrmHistory* window = form->beginAlarmLog();
    const QString title = window->windowTitle();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            form->scheduler.tick();
            return window->recordsShown() >= 5;
        },
        WaitMs));
    const int shown = window->recordsShown();
    form->btnConnectClick(); // "통신해제"
    ASSERT_EQ(form->btnConnect->text(), QStringLiteral("통신연결"));
    EXPECT_EQ(form->state.HistoryActive, 0);
    EXPECT_EQ(window->windowTitle(),
              title + QStringLiteral("- Download stopped: the link was closed or another login began. "
                                     "%1 of 300 records received.")
                          .arg(shown));
    EXPECT_EQ(window->recordsShown(), shown);
    ASSERT_NO_FATAL_FAILURE(expectNewestFirst(*window, shown));
    EXPECT_TRUE(window->bbtClose->isEnabled());
    EXPECT_TRUE(window->bbtFileSave->isEnabled());
    EXPECT_TRUE(boxes.texts().isEmpty());
    window->bbtClose->click();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
}

} // namespace
} // namespace qvn::udp
