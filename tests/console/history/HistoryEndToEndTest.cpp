// A whole history download from the simulator through the console's real serial port and TCP
// client, with one reply dropped, one duplicated and a stretch of delayed replies: every record
// must be shown once, in its row, the download must complete, and "Save File" must keep every
// cell as the grid shows it.
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "shared/forms/HistoryWindow.h"
#include "shared/history/HistoryRecords.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"
#include "tests/support/StoredWorkbook.h"
#include "tools/controller-sim/HistoryLogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace qvn {
namespace {

using test::FreePort;
using test::SimProcess;

// Turns come every third tick; a tick every few milliseconds keeps a whole log within seconds.
constexpr int TickMs = 4;
constexpr int DownloadLimitMs = 60000;

class HistoryEndToEnd : public ::testing::Test {
protected:
    HistoryEndToEnd() {
        SetTraceSink([this](const QByteArray& line) {
            // By the one-reply rule, or by the download as a copy of a record shown.
            if (line.startsWith("Reply dropped: function 41") || line.contains("record reply dropped"))
                ++droppedReplies;
        });
    }
    ~HistoryEndToEnd() override {
        SetTraceSink({});
        DestroyForms();
    }

    void startDownload(int kind) {
        form.state.LoggedIn = 1;
        form.state.RectMode = rect_mode::Poll;
        form.state.SendNow = 1;
        window = form.beginHistory(kind);
    }

    // Sends a control line and waits for the simulator to take it.
    void control(const QString& line) {
        sim.sendControl(line);
        QString answer;
        ASSERT_TRUE(sim.nextOutputLine(&answer)) << line.toStdString();
        ASSERT_EQ(answer, QStringLiteral("ok")) << line.toStdString();
    }

    // Runs the scheduler until the download has ended, with the faults put in on the way: a
    // dropped reply, a duplicated one, then replies delayed beyond a turn for a few turns (each
    // request is asked again before its reply comes). On TCP only the reply to the last request
    // sent is taken, so the delay is lifted after a number of ticks rather than records.
    void runWithFaults() {
        struct Fault {
            int atRecord;   // put in once this record is awaited
            int afterTicks; // or this many ticks after the fault before
            QString line;
        };
        const Fault faults[] = {{5, 0, QStringLiteral("drop 1")},
                                {10, 0, QStringLiteral("duplicate 1")},
                                {15, 0, QStringLiteral("delay 30")},
                                {0, 20, QStringLiteral("delay 0")}};
        size_t next = 0;
        int ticksSinceFault = 0;
        QElapsedTimer clock;
        clock.start();
        while (form.state.HistoryActive == 1 && clock.elapsed() < DownloadLimitMs) {
            if (next < std::size(faults)) {
                const Fault& fault = faults[next];
                const bool due = fault.afterTicks > 0 ? ticksSinceFault >= fault.afterTicks
                                                      : form.state.HistoryIndex >= fault.atRecord;
                if (due) {
                    ASSERT_NO_FATAL_FAILURE(control(fault.line));
                    ++next;
                    ticksSinceFault = 0;
                }
            }
            form.Timer1Timer();
            ++ticksSinceFault;
            QTest::qWait(TickMs);
            if (form.state.ConnMode != ConnSerial)
                form.Timer7Timer();
        }
        EXPECT_EQ(next, std::size(faults));
    }

    // Every row holds the record asked for it, newest first, and the download completed once.
    void expectEveryRecordOnce(int kind, const std::function<std::optional<QByteArray>(int)>& record,
                               int count) {
        ASSERT_EQ(form.state.HistoryActive, 0) << "the download did not end";
        EXPECT_EQ(form.state.HistoryIndex, count);
        EXPECT_EQ(window->recordsShown(), count);
        for (int row = 1; row <= count; ++row) {
            const std::optional<QByteArray> bytes = record(count - row);
            ASSERT_TRUE(bytes.has_value());
            const QStringList cells = HistoryRowCells(kind, row, *bytes, form.AlarmNames).value();
            QStringList shown;
            for (int c = 0; c < cells.size(); ++c)
                shown << window->cellText(c, row);
            ASSERT_EQ(shown, cells) << "row " << row;
        }
        EXPECT_EQ(boxes.texts(), QStringList{QString::number(count) + QStringLiteral("개 데이터\r저장됨!!")});
        EXPECT_TRUE(window->bbtFileSave->isEnabled());
        // On TCP the transaction id already turns away a reply to an earlier request.
        if (form.state.ConnMode == ConnSerial) {
            EXPECT_GE(droppedReplies, 1) << "the duplicated reply reached the console";
        }
    }

    // "Save File" keeps every record cell as the grid shows it.
    void expectExportReadsAsGrid(int count) {
        QTemporaryDir folder;
        window->setExportFolder(folder.path());
        window->bbtFileSave->click();
        const QStringList files = QDir(folder.path()).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
        const test::StoredWorkbook book(folder.filePath(files.first()));
        const QList<QStringList> rows = window->sheet().rows;
        ASSERT_EQ(rows.size(), count);
        EXPECT_EQ(book.recordsDifferingFrom(rows, window->gridColumnCount()), QStringList{});
    }

    // Whether some record cell of the grid reads text.
    bool gridShows(const QString& text) const {
        for (int row = 1; row <= window->recordsShown(); ++row) {
            for (int c = 0; c < window->gridColumnCount(); ++c) {
                if (window->cellText(c, row) == text)
                    return true;
            }
        }
        return false;
    }

    SimProcess sim;
    TMain_Form form;
    HistoryWindow* window = nullptr;
    test::RecordingNotifier boxes;
    int droppedReplies = 0;
};

TEST_F(HistoryEndToEnd, DataLogOverThePseudoTerminal) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyConsole121"));
    ASSERT_TRUE(sim.start({QStringLiteral("--rtu"), path}, 1));
    ASSERT_TRUE(form.ComPort11->setDeviceName(path));
    ASSERT_TRUE(form.ComPort11->open()) << form.ComPort11->errorString().toStdString();
    form.state.SerialActive = 1;
    form.state.ConnMode = ConnSerial;

    startDownload(history_kind::Data);
    ASSERT_NO_FATAL_FAILURE(runWithFaults());
    const sim::DataLog log = sim::GeneratedDataLog();
    expectEveryRecordOnce(
        history_kind::Data, [&](int n) { return log.record(n); }, log.count());
    expectExportReadsAsGrid(log.count());
}

TEST_F(HistoryEndToEnd, EventLogOverTcp) {
    const QHostAddress address(QStringLiteral("127.0.0.121"));
    const quint16 port = FreePort(address);
    ASSERT_NE(port, 0);
    ASSERT_TRUE(
        sim.start({QStringLiteral("--tcp"), QStringLiteral("%1:%2").arg(address.toString()).arg(port)}, 1));
    form.state.ConnMode = ConnTcp;
    form.IdTCPClient1->setHost(address.toString());
    form.IdTCPClient1->setPort(port);
    ASSERT_TRUE(form.IdTCPClient1->connectToHost());

    startDownload(history_kind::Event);
    ASSERT_NO_FATAL_FAILURE(runWithFaults());
    const sim::EventLog log = sim::GeneratedEventLog();
    expectEveryRecordOnce(
        history_kind::Event, [&](int n) { return log.record(n); }, log.count());
    // Address octets and device IDs whose zeros a number would drop.
    for (const char* text : {"30.120", "30.60", "0123"})
        EXPECT_TRUE(gridShows(QString::fromLatin1(text))) << text;
    expectExportReadsAsGrid(log.count());
}

} // namespace
} // namespace qvn
