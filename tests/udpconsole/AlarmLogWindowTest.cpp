// The alarm log download through the UDP console's main window: the requests as the scheduler
// sends them, the rows, gauge, total label and buttons of the history window, the completion
// and the export; and the replies that must not fill a row (late, repeated, short).
#include "shared/forms/FormKeeper.h"
#include "shared/forms/u_hist.h"
#include "shared/history/HistoryRecords.h"
#include "shared/platform/Clock.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/ManualLinkClock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SavedPath.h"
#include "tests/support/StoredWorkbook.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qvn::udp {
namespace {

const QString Controller = QStringLiteral("127.0.0.232");

// The main window with its sends captured instead of put on a socket.
class CapturingMain : public TMain_Form {
public:
    CapturingMain() : TMain_Form(UdpPorts{}) {}
    void SendToController(const QByteArray& frame) override { sent << frame; }
    QList<QByteArray> sent;
};

class AlarmLogWindowTest : public ::testing::Test {
protected:
    AlarmLogWindowTest() {
        form = new CapturingMain;
        KeepUntilExit(form);
        Forms().Main_Form = form;
        form->edtHostIP->setText(Controller);
        form->LogIn_Pass();
        // Connected and polling.
        form->Timer1->start();
        SetTraceSink([this](const QByteArray& line) { traces << QString::fromUtf8(line); });
    }
    ~AlarmLogWindowTest() override {
        SetTraceSink({});
        DestroyForms();
    }

    // Ticks Timer1 until a frame goes out, at most as many ticks as the longest wait for an answer
    // takes at the download's pace; empty when none does.
    QByteArray nextRequest() {
        for (int tick = 0; tick < MaxReplyWaitMs / interval::Log + 1; ++tick) {
            linkClock.advance(form->Timer1->interval());
            form->scheduler.tick();
            if (!form->sent.isEmpty())
                return form->sent.takeFirst();
        }
        return {};
    }

    void fromController(const QByteArray& datagram) { form->dispatcher.receive(Controller, 8192, datagram); }

    static QByteArray logReply(int sub, const QByteArray& rest) {
        return QByteArray::fromHex("CCCCAAAA00123478") + char(sub) + rest;
    }
    static QByteArray countReply(int records) { return logReply(LogSubCount, IntToBytes(records, 2)); }
    static QByteArray recordReply(const QByteArray& record) { return logReply(LogSubRecord, record); }

    // An alarm record with its own number, time and measurements, so every record reads
    // differently; group, index, state and fault kind as given.
    static QByteArray alarmRecord(int number, int group = 1, int index = 0, int state = 1,
                                  int faultKind = 0) {
        QByteArray bytes = IntToBytes(number, 2);
        for (int field : {25, 6, 16, 9, (number / 60) % 60, number % 60})
            bytes.append(char(field));
        for (int word : {230 + number, 543, 12, 0xFFF4, 25, 26, 30})
            bytes += IntToBytes(word, 2);
        for (int field : {group, index, state, faultKind})
            bytes.append(char(field));
        return bytes;
    }

    QStringList cellsOf(int row, const QByteArray& record) const {
        return HistoryRowCells(history_kind::Alarm, row, record, form->AlarmNames).value_or(QStringList{});
    }
    static QStringList rowOf(const HistoryWindow& window, int row) {
        QStringList cells;
        for (int c = 0; c < HistoryGridColumns; ++c)
            cells << window.cellText(c, row);
        return cells;
    }
    // The last three bytes of a record request: sub 02 and the record number.
    static QByteArray recordTail(int number) {
        return QByteArray(1, char(LogSubRecord)) + IntToBytes(number, 2);
    }
    static bool isRecordRequest(const QByteArray& frame, int number) {
        return frame.size() == 13 && frame.startsWith(QByteArray::fromHex("CCCCAAAA00123456")) &&
               frame.endsWith(recordTail(number));
    }

    // Opens the download and answers its count request with records.
    TfrmHistory* openWithCount(int records) {
        TfrmHistory* window = form->beginAlarmLog();
        const QByteArray count = nextRequest();
        EXPECT_EQ(count.toHex().left(16), "ccccaaaa00123456");
        EXPECT_EQ(count.mid(10).toHex(), "010000");
        fromController(countReply(records));
        return window;
    }

    // Records count - 1 down to 0, each answered at once.
    void downloadAll(int count) {
        for (int number = count - 1; number >= 0; --number) {
            const QByteArray request = nextRequest();
            ASSERT_TRUE(isRecordRequest(request, number)) << request.toHex().toStdString();
            fromController(recordReply(alarmRecord(number)));
        }
    }

    test::ManualLinkClock linkClock;
    CapturingMain* form = nullptr;
    QStringList traces;
    test::RecordingNotifier boxes;
};

// Count 3: the requests for records 2, 1 and 0 in that order, one row each with its gauge, then
// the completion box; Close and "Save File" are offered and polling waits for the closing.
TEST_F(AlarmLogWindowTest, CountThreeFillsThreeRowsAndCompletes) {
    TfrmHistory* window = form->beginAlarmLog();
    EXPECT_EQ(window, Forms().frmHistory.data());
    EXPECT_EQ(form->state.RectMode, rect_mode::LogCount);
    EXPECT_EQ(form->state.AutoRequest, 1);
    EXPECT_TRUE(form->HistoryWatchdog->isActive());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("이력 데이터 "));
    EXPECT_EQ(window->cellText(10, 0), QStringLiteral("Alarm"));

    const QByteArray count = nextRequest();
    EXPECT_EQ(count.mid(10).toHex(), "010000");
    EXPECT_EQ(form->Timer1->interval(), 100);
    fromController(countReply(3));
    EXPECT_EQ(form->state.RectMode, rect_mode::LogRecords);
    EXPECT_EQ(window->gridRowCount(), 4);
    EXPECT_FALSE(window->bbtReqStop->isHidden());

    const char* tails[] = {"020002", "020001", "020000"};
    const int gauges[] = {33, 66, 100};
    for (int row = 1; row <= 3; ++row) {
        const QByteArray request = nextRequest();
        EXPECT_EQ(request.right(3).toHex(), tails[row - 1]) << row;
        const QByteArray record = alarmRecord(3 - row);
        fromController(recordReply(record));
        EXPECT_EQ(rowOf(*window, row), cellsOf(row, record)) << row;
        EXPECT_EQ(window->Gauge->value(), gauges[row - 1]);
        EXPECT_EQ(window->LabAlarm->text(), QStringLiteral("전체 : 3"));
        if (row < 3) {
            EXPECT_FALSE(window->bbtClose->isEnabled()) << row;
        }
    }
    EXPECT_EQ(window->cellText(0, 1), QStringLiteral("001"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Information);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("3개 데이터\r저장됨!!"));
    EXPECT_EQ(form->state.HistoryTotal, 0);
    EXPECT_EQ(form->state.HistoryIndex, 3);
    EXPECT_EQ(form->state.HistoryActive, 0);
    EXPECT_EQ(form->state.AutoRequest, 0);
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(window->bbtClose->isEnabled());
    EXPECT_TRUE(window->bbtFileSave->isEnabled());
    EXPECT_TRUE(window->bbtReqStop->isHidden());

    // Closing gives the link back to status polling at 500 ms.
    window->bbtClose->click();
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->state.HistoryIndex, 1);
    EXPECT_EQ(nextRequest().left(8).toHex(), "ccccaaaa00421253");
    EXPECT_EQ(form->Timer1->interval(), 500);
}

TEST_F(AlarmLogWindowTest, CountsOfZeroAndTheLargest) {
    struct Case {
        int count;
        const char* firstTail; // nothing for no record request
        int gridRows;
    };
    for (const Case& c : {Case{0, nullptr, 1}, Case{65535, "02fffe", 65536}}) {
        SCOPED_TRACE(c.count);
        boxes.clear();
        TfrmHistory* window = openWithCount(c.count);
        EXPECT_EQ(window->gridRowCount(), c.gridRows);
        const QByteArray first = nextRequest();
        if (!c.firstTail) {
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Message);
            EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Log data가 없습니다."));
            EXPECT_EQ(first.left(8).toHex(), "ccccaaaa00421253") << "status polling resumes";
            EXPECT_EQ(form->state.AutoRequest, 0);
            EXPECT_TRUE(window->bbtClose->isEnabled());
            EXPECT_FALSE(window->bbtFileSave->isEnabled());
            EXPECT_TRUE(window->bbtReqStop->isHidden());
        } else {
            EXPECT_EQ(first.right(3).toHex(), c.firstTail);
            EXPECT_TRUE(boxes.boxes().isEmpty());
        }
        window->bbtReqStop->click();
        window->bbtClose->click();
    }
}

// The alarm text of a rectifier record: its name, the fault kind between " (" and " )", and
// " Recov" for an alarm back to normal; the record starts at byte 9 of the reply.
TEST_F(AlarmLogWindowTest, RectifierRecordShowsItsFaultKindAndRecovery) {
    TfrmHistory* window = openWithCount(1);
    nextRequest();
    fromController(recordReply(alarmRecord(0, 5, 1, 0, 4)));
    EXPECT_EQ(window->cellText(10, 1), form->AlarmNames.name(5, 1) + " (" + " OV" + " )" + " Recov");
    EXPECT_EQ(window->cellText(10, 1), QStringLiteral("RECT #2 FAIL ( OV ) Recov"));
    EXPECT_EQ(window->cellText(1, 1), QStringLiteral("2025-06-16"));
    EXPECT_EQ(window->cellText(3, 1), QStringLiteral("230 V"));
    EXPECT_EQ(window->cellText(6, 1), QStringLiteral("-12 A"));
}

// "Save File": the title "QVN-7180 Log Data" in A1, the header in row 2, the records in rows 3
// on in columns A to K, in a file named after the time of the export.
TEST_F(AlarmLogWindowTest, ExportWritesElevenColumnsUnderItsOwnTitleAndName) {
    QTemporaryDir folder;
    TfrmHistory* window = openWithCount(3);
    downloadAll(3);
    ASSERT_TRUE(window->bbtFileSave->isEnabled());
    window->setExportFolder(folder.path());
    const ScopedClock at(QDateTime(QDate(2025, 6, 16), QTime(14, 5, 9)));
    window->bbtFileSave->click();

    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("QVN-7180(140509).xlsx")});
    const test::StoredWorkbook book(folder.filePath(QStringLiteral("QVN-7180(140509).xlsx")));
    EXPECT_EQ(book.cells.value("A1").value, QStringLiteral("QVN-7180 Log Data"));
    const QString columns = QStringLiteral("ABCDEFGHIJK");
    const QStringList header = HistoryHeader(history_kind::Alarm);
    for (int c = 0; c < columns.size(); ++c)
        EXPECT_EQ(book.cells.value(columns[c] + QStringLiteral("2")).value, header[c]) << c;
    for (int row = 1; row <= 3; ++row) {
        const QString sheetRow = QString::number(row + 2);
        EXPECT_EQ(book.cells.value(QStringLiteral("C") + sheetRow).value, window->cellText(2, row));
        EXPECT_EQ(book.readBack(QStringLiteral("A") + sheetRow), window->cellText(0, row)) << "its zeros";
        EXPECT_EQ(book.cells.value(QStringLiteral("K") + sheetRow).value, window->cellText(10, row));
    }
    // The title, 11 header cells and 11 cells per record: nothing past column K or row 5.
    EXPECT_EQ(book.cells.size(), 1 + 11 + 3 * 11);
    EXPECT_TRUE(boxes.texts().filter(QStringLiteral("No Excel")).isEmpty());
}

// After "Save File" the window's file name field shows where the workbook went, read at once
// at the size the window opens with, however deep the folder.
TEST_F(AlarmLogWindowTest, TheSavedPathReadsWhole) {
    QTemporaryDir parent;
    const QString folder = test::DeepFolder(parent.path());
    TfrmHistory* window = openWithCount(3);
    downloadAll(3);
    window->setExportFolder(folder);
    const ScopedClock at(QDateTime(QDate(2025, 6, 16), QTime(14, 5, 9)));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->bbtFileSave->click();
    test::ExpectSavedPathReadable(*window->edtFileName,
                                  QDir(folder).filePath(QStringLiteral("QVN-7180(140509).xlsx")));
    window->hide();
}

// Replies slower than a request's wait: each request goes out again before its answer, so the
// answers to the repeats come late, and the line may deliver a reply twice. Every record still
// shows once, in its own row.
TEST_F(AlarmLogWindowTest, LateAndDuplicatedRecordRepliesFillNoExtraRow) {
    TfrmHistory* window = openWithCount(4);
    auto answer = [&](int number) { fromController(recordReply(alarmRecord(number))); };

    // Record 3 asked three times; its answers arrive after the request for record 2 went out.
    for (int repeat = 0; repeat < 3; ++repeat)
        ASSERT_TRUE(isRecordRequest(nextRequest(), 3));
    answer(3);
    ASSERT_TRUE(isRecordRequest(nextRequest(), 2));
    answer(3);
    answer(3);
    // Record 2: its reply comes twice.
    answer(2);
    answer(2);
    // Record 1 as usual; record 0 asked twice, the late answer arrives after completion.
    ASSERT_TRUE(isRecordRequest(nextRequest(), 1));
    answer(1);
    ASSERT_TRUE(isRecordRequest(nextRequest(), 0));
    ASSERT_TRUE(isRecordRequest(nextRequest(), 0));
    answer(0);
    answer(0);

    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(rowOf(*window, row), cellsOf(row, alarmRecord(4 - row))) << row;
    EXPECT_EQ(window->recordsShown(), 4);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("4개 데이터\r저장됨!!")});
    EXPECT_EQ(window->LabAlarm->text(), QStringLiteral("전체 : 4"));
    EXPECT_EQ(window->Gauge->value(), 100);
    EXPECT_EQ(form->state.HistoryIndex, 4);
    EXPECT_GE(traces.filter(QStringLiteral("record reply dropped")).size(), 4);
}

// A record reply cut short fills no row; the same record is asked again and its whole reply
// is shown.
TEST_F(AlarmLogWindowTest, ShortRecordIsAskedAgain) {
    TfrmHistory* window = openWithCount(2);
    ASSERT_TRUE(isRecordRequest(nextRequest(), 1));
    fromController(recordReply(alarmRecord(1)).chopped(1));
    EXPECT_EQ(window->recordsShown(), 0);
    EXPECT_EQ(form->state.HistoryIndex, 1);
    EXPECT_EQ(window->Gauge->value(), 0);
    ASSERT_TRUE(isRecordRequest(nextRequest(), 1));
    fromController(recordReply(alarmRecord(1)));
    EXPECT_EQ(rowOf(*window, 1), cellsOf(1, alarmRecord(1)));
    EXPECT_EQ(form->state.HistoryIndex, 2);
    EXPECT_TRUE(isRecordRequest(nextRequest(), 0));
}

// Replies stop: "Stop Request " ends the download with the rows received and offers Close and
// "Save File"; Esc does nothing while records are awaited, and a late reply fills no row.
TEST_F(AlarmLogWindowTest, StopRequestEndsAStalledDownload) {
    TfrmHistory* window = openWithCount(5);
    for (int number : {4, 3}) {
        ASSERT_TRUE(isRecordRequest(nextRequest(), number));
        fromController(recordReply(alarmRecord(number)));
    }
    ASSERT_TRUE(isRecordRequest(nextRequest(), 2));
    ASSERT_TRUE(isRecordRequest(nextRequest(), 2)) << "asked again while no reply comes";
    EXPECT_FALSE(window->bbtClose->isEnabled());

    QSignalSpy closing(window, &HistoryWindow::closing);
    window->reject(); // Esc
    EXPECT_EQ(closing.count(), 0);

    ASSERT_FALSE(window->bbtReqStop->isHidden());
    window->bbtReqStop->click();
    EXPECT_EQ(form->state.HistoryActive, 0);
    EXPECT_EQ(form->state.AutoRequest, 0);
    EXPECT_EQ(form->state.HistoryIndex, 2);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(window->bbtClose->isEnabled());
    EXPECT_TRUE(window->bbtFileSave->isEnabled());
    form->HistoryWatchdogTimer();
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);

    fromController(recordReply(alarmRecord(2)));
    EXPECT_EQ(window->recordsShown(), 2);
    EXPECT_EQ(window->sheet().rows.size(), 2);
    EXPECT_TRUE(boxes.texts().isEmpty());

    window->reject(); // Esc, now that nothing is awaited
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(nextRequest().left(8).toHex(), "ccccaaaa00421253");
}

// A count that comes after the window was closed, or a second one while records run, starts
// nothing: polling keeps the link.
TEST_F(AlarmLogWindowTest, CountNobodyWaitsForChangesNothing) {
    TfrmHistory* window = form->beginAlarmLog();
    nextRequest();
    window->bbtClose->click();
    fromController(countReply(5));
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    EXPECT_EQ(form->state.HistoryTotal, 0);
    EXPECT_EQ(window->gridRowCount(), 2001);
    form->HistoryWatchdogTimer();
    EXPECT_EQ(nextRequest().left(8).toHex(), "ccccaaaa00421253");

    window = openWithCount(3);
    fromController(countReply(9));
    EXPECT_EQ(form->state.HistoryTotal, 3);
    EXPECT_EQ(window->gridRowCount(), 4);
    EXPECT_TRUE(isRecordRequest(nextRequest(), 2));
}

// The watchdog, outside the window, takes a running download up again when its state fell back
// to polling, and leaves everything else alone.
TEST_F(AlarmLogWindowTest, WatchdogRestoresOnlyARunningDownload) {
    struct Case {
        const char* what;
        int active;
        int autoRequest;
        int total;
        quint8 expected;
    };
    for (const Case& c :
         {Case{"records awaited", 1, 1, 5, rect_mode::LogRecords},
          Case{"count awaited", 1, 1, 0, rect_mode::LogCount},
          Case{"window closed", 0, 1, 5, rect_mode::Poll}, Case{"download over", 1, 0, 0, rect_mode::Poll}}) {
        form->state.HistoryActive = c.active;
        form->state.AutoRequest = c.autoRequest;
        form->state.HistoryTotal = c.total;
        form->state.RectMode = rect_mode::Poll;
        form->HistoryWatchdogTimer();
        EXPECT_EQ(form->state.RectMode, c.expected) << c.what;
    }
}

// The opener shows the window modally and gives the gauge back to 0 when it has closed; a new
// opening replaces the window the form variable named and keeps the watchdog in the main window.
TEST_F(AlarmLogWindowTest, OpenerShowsTheWindowModallyAndEnterClicksNothing) {
    QPointer<TfrmHistory> shown;
    bool enterClosed = true;
    QTimer::singleShot(0, [&] {
        shown = Forms().frmHistory.data();
        ASSERT_TRUE(shown && shown->isModal() && shown->isVisible());
        // Records in, download complete: every button is offered, and Enter still clicks none.
        nextRequest();
        fromController(countReply(1));
        nextRequest();
        fromController(recordReply(alarmRecord(0)));
        ASSERT_TRUE(shown->bbtClose->isEnabled());
        QSignalSpy closing(shown.data(), &HistoryWindow::closing);
        shown->edtFileName->setFocus();
        QTest::keyClick(shown->edtFileName, Qt::Key_Return);
        QTest::keyClick(shown, Qt::Key_Enter);
        enterClosed = closing.count() > 0 || !shown->isVisible();
        EXPECT_EQ(boxes.boxes().size(), 1) << "no export ran";
        shown->bbtClose->click();
    });
    form->btnAlarmLogClick();
    EXPECT_FALSE(enterClosed);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Gauge->value(), 0);
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);

    QPointer<TfrmHistory> before = shown;
    form->beginAlarmLog();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(before) << "the replaced window is freed";
    EXPECT_TRUE(form->HistoryWatchdog->isActive());
}

} // namespace
} // namespace qvn::udp
