// History downloads through the main window on fake links: the requests as they leave, the rows,
// gauge, total label and buttons of the window, the completion, and the replies that must not
// fill a row (late, repeated, short, after the window was closed).
#include "HistoryFixture.h"
#include "shared/forms/Event_hist.h"
#include "shared/forms/u_hist.h"
#include "tests/support/QtPrinters.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::HistoryFixture;

class HistoryDownloadTest : public HistoryFixture, public ::testing::Test {};

// The count request goes out on the second due turn; each record request asks for the next
// lower record number, and each reply fills the next row.
TEST_F(HistoryDownloadTest, CountThreeFillsThreeRowsAndCompletes) {
    for (bool tcpLink : {false, true}) {
        SCOPED_TRACE(tcpLink ? "TCP" : "serial");
        if (tcpLink)
            useTcp();
        form->Timer1->start();
        HistoryWindow* window = form->beginHistory(history_kind::Alarm);
        EXPECT_EQ(form->state.RectMode, rect_mode::HistoryCount);
        EXPECT_EQ(form->state.AutoRequest, 1);
        EXPECT_TRUE(form->HistoryWatchdog->isActive());
        const Sent count = nextRequest();
        ASSERT_EQ(count.pdu, QByteArray::fromHex("014100020101"));
        reply(countPdu(history_kind::Alarm, 3), count);
        EXPECT_EQ(form->state.RectMode, rect_mode::HistoryFirstRecord);
        EXPECT_EQ(form->Timer1->interval(), 40);
        EXPECT_EQ(window->gridRowCount(), 4);
        EXPECT_TRUE(window->recordsAwaited());
        EXPECT_FALSE(window->bbtReqStop->isHidden());

        const int gauges[] = {33, 66, 100};
        for (int row = 1; row <= 3; ++row) {
            const int number = 3 - row;
            const Sent request = nextRequest();
            EXPECT_EQ(request.pdu, recordRequest(history_kind::Alarm, number)) << row;
            reply(recordPdu(history_kind::Alarm, record(history_kind::Alarm, number)), request);
            EXPECT_EQ(rowOf(*window, row, HistoryGridColumns), cellsOf(history_kind::Alarm, row, number));
            EXPECT_EQ(window->Gauge->value(), gauges[row - 1]);
            EXPECT_EQ(window->LabAlarm->text(), QStringLiteral("전체 : 3"));
            if (row < 3) {
                EXPECT_FALSE(window->bbtClose->isEnabled()) << row;
                EXPECT_EQ(form->state.RectMode, rect_mode::HistoryNextRecord);
                EXPECT_EQ(form->Timer1->interval(), 30);
            }
        }
        EXPECT_EQ(window->cellText(0, 1), QStringLiteral("001"));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Information);
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("3개 데이터\r저장됨!!"));
        EXPECT_TRUE(window->bbtClose->isEnabled());
        EXPECT_TRUE(window->bbtFileSave->isEnabled());
        EXPECT_TRUE(window->bbtReqStop->isHidden());
        EXPECT_FALSE(form->Timer1->isActive());
        EXPECT_EQ(form->state.HistoryTotal, 0);
        EXPECT_EQ(form->state.HistoryIndex, 3);
        EXPECT_EQ(form->state.HistoryActive, 0);
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
        EXPECT_EQ(form->state.AutoRequest, 0);
        EXPECT_EQ(window->sheet().rows.size(), 3);

        // Closing gives the link back to polling.
        window->bbtClose->click();
        EXPECT_TRUE(form->Timer1->isActive());
        EXPECT_EQ(form->state.HistoryIndex, 1);
        EXPECT_EQ(nextRequest().pdu.left(2), QByteArray::fromHex("0104"));
        boxes.clear();
    }
}

TEST_F(HistoryDownloadTest, CountsOfOneZeroAndTheLargest) {
    struct Case {
        int count;
        const char* firstRequest; // nothing for no record request
        int gridRows;
    };
    for (const Case& c :
         {Case{1, "0141000402020000", 2}, Case{0, nullptr, 1}, Case{65535, "014100040202fffe", 65536}}) {
        SCOPED_TRACE(c.count);
        boxes.clear();
        HistoryWindow* window = openWithCount(history_kind::Data, c.count);
        EXPECT_EQ(window->gridRowCount(), c.gridRows);
        const Sent first = nextRequest();
        if (!c.firstRequest) {
            EXPECT_EQ(boxes.texts(), QStringList{"No History data"});
            EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Message);
            EXPECT_EQ(first.pdu.left(2), QByteArray::fromHex("0104")) << "polling resumes";
            EXPECT_EQ(form->state.AutoRequest, 0);
            EXPECT_TRUE(window->bbtClose->isEnabled());
            EXPECT_FALSE(window->bbtFileSave->isEnabled());
            EXPECT_TRUE(window->bbtReqStop->isHidden());
        } else {
            EXPECT_EQ(first.pdu, QByteArray::fromHex(c.firstRequest));
        }
        if (c.count == 1) {
            reply(recordPdu(history_kind::Data, record(history_kind::Data, 0)), first);
            EXPECT_EQ(rowOf(*window, 1, HistoryGridColumns - 1), cellsOf(history_kind::Data, 1, 0));
            EXPECT_TRUE(window->cellText(10, 1).isEmpty());
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("1개 데이터\r저장됨!!")});
            EXPECT_EQ(window->Gauge->value(), 100);
        }
        window->bbtClose->click();
    }
}

// The count reply sizes the window of its own kind: the event window for the event log.
TEST_F(HistoryDownloadTest, EventCountSizesTheEventWindow) {
    HistoryWindow* alarmWindow = form->beginHistory(history_kind::Alarm);
    alarmWindow->bbtClose->click();
    HistoryWindow* eventWindow = openWithCount(history_kind::Event, 5);
    EXPECT_EQ(eventWindow, Forms().frmEventHistory.data());
    EXPECT_EQ(eventWindow->objectName(), QStringLiteral("frmEventHistory"));
    EXPECT_EQ(eventWindow->gridRowCount(), 6);
    EXPECT_EQ(eventWindow->gridColumnCount(), EventGridColumns);
    EXPECT_EQ(alarmWindow->gridRowCount(), 2001);

    const Sent request = nextRequest();
    EXPECT_EQ(request.pdu, recordRequest(history_kind::Event, 4));
    reply(recordPdu(history_kind::Event, record(history_kind::Event, 4)), request);
    EXPECT_EQ(rowOf(*eventWindow, 1, EventGridColumns), cellsOf(history_kind::Event, 1, 4));
    EXPECT_EQ(eventWindow->Gauge->value(), 20);
}

// A count that comes after the window was closed must not take polling over.
TEST_F(HistoryDownloadTest, LateCountAfterClosingDoesNothing) {
    HistoryWindow* window = form->beginHistory(history_kind::Alarm);
    const Sent count = nextRequest();
    ASSERT_EQ(count.pdu, countRequest(history_kind::Alarm));
    window->bbtClose->click();
    reply(countPdu(history_kind::Alarm, 5), count);
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    EXPECT_EQ(form->state.HistoryTotal, 0);
    EXPECT_EQ(window->gridRowCount(), 2001);
    EXPECT_TRUE(traces.filter(QStringLiteral("count reply dropped")).size() == 1)
        << traces.join('\n').toStdString();
    form->HistoryWatchdogTimer();
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    EXPECT_EQ(nextRequest().pdu.left(2), QByteArray::fromHex("0104"));
}

// A request repeated before its reply came is answered twice: the second answer, and a reply the
// line repeats, must not fill a row. Every record shows once, in order, on either link.
TEST_F(HistoryDownloadTest, LateAndDuplicatedRecordRepliesFillNoExtraRow) {
    for (bool tcpLink : {false, true}) {
        SCOPED_TRACE(tcpLink ? "TCP" : "serial");
        if (tcpLink)
            useTcp();
        boxes.clear();
        const int kind = history_kind::Alarm;
        HistoryWindow* window = openWithCount(kind, 4);
        auto answer = [&](int number, const Sent& to) { reply(recordPdu(kind, record(kind, number)), to); };

        // Record 3: asked twice; the answer to the repeat comes first, the answer to the first
        // request only after the next request has gone out.
        const Sent first3 = nextRequest();
        const Sent again3 = nextRequest();
        ASSERT_EQ(again3.pdu, recordRequest(kind, 3));
        answer(3, again3);
        const Sent first2 = nextRequest();
        ASSERT_EQ(first2.pdu, recordRequest(kind, 2));
        answer(3, first3);
        // Record 2: its reply comes twice.
        answer(2, first2);
        answer(2, first2);
        // Record 1 as usual; record 0 asked twice, the late answer arrives after completion.
        const Sent first1 = nextRequest();
        ASSERT_EQ(first1.pdu, recordRequest(kind, 1));
        answer(1, first1);
        const Sent first0 = nextRequest();
        const Sent again0 = nextRequest();
        ASSERT_EQ(again0.pdu, recordRequest(kind, 0));
        answer(0, again0);
        answer(0, first0);

        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(rowOf(*window, row, HistoryGridColumns), cellsOf(kind, row, 4 - row)) << row;
        EXPECT_EQ(window->recordsShown(), 4);
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("4개 데이터\r저장됨!!")});
        EXPECT_EQ(window->LabAlarm->text(), QStringLiteral("전체 : 4"));
        EXPECT_EQ(form->state.HistoryIndex, 4);
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
        window->bbtClose->click();
    }
}

// Replies stop: "Stop Request " ends the download with the rows received and offers Close and
// "Save File"; Esc does nothing while records are awaited.
TEST_F(HistoryDownloadTest, StopRequestEndsAStalledDownload) {
    const int kind = history_kind::Data;
    form->Timer1->start();
    HistoryWindow* window = openWithCount(kind, 5);
    for (int number : {4, 3})
        reply(recordPdu(kind, record(kind, number)), nextRequest());
    const Sent stalled = nextRequest();
    ASSERT_EQ(stalled.pdu, recordRequest(kind, 2));
    ASSERT_EQ(nextRequest().pdu, recordRequest(kind, 2)) << "asked again while no reply comes";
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
    EXPECT_TRUE(window->bbtReqStop->isHidden());
    form->HistoryWatchdogTimer();
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);

    // The stalled reply, late: no third row.
    reply(recordPdu(kind, record(kind, 2)), stalled);
    EXPECT_EQ(window->recordsShown(), 2);
    EXPECT_TRUE(window->cellText(0, 3).isEmpty());
    EXPECT_EQ(window->sheet().rows.size(), 2);
    EXPECT_TRUE(boxes.texts().isEmpty());

    window->reject(); // Esc, now that nothing is awaited
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(nextRequest().pdu.left(2), QByteArray::fromHex("0104"));
}

// A record shorter than its kind's layout fills no row; the same record is asked again.
TEST_F(HistoryDownloadTest, ShortRecordIsAskedAgain) {
    for (int kind : {history_kind::Alarm, history_kind::Data, history_kind::Event}) {
        SCOPED_TRACE(kind);
        HistoryWindow* window = openWithCount(kind, 2);
        const Sent request = nextRequest();
        reply(recordPdu(kind, record(kind, 1).chopped(1)), request);
        EXPECT_EQ(window->recordsShown(), 0);
        EXPECT_EQ(form->state.HistoryIndex, 1);
        EXPECT_EQ(window->Gauge->value(), 0);
        const Sent again = nextRequest();
        EXPECT_EQ(again.pdu, recordRequest(kind, 1));
        reply(recordPdu(kind, record(kind, 1)), again);
        EXPECT_EQ(window->recordsShown(), 1);
        EXPECT_EQ(form->state.HistoryIndex, 2);
        window->Gauge->setValue(0);
        form->state.HistoryActive = 0;
        window->bbtReqStop->click();
        window->bbtClose->click();
    }
}

// The watchdog takes a running download up again when its state fell back to polling, and
// leaves everything else alone.
TEST_F(HistoryDownloadTest, WatchdogRestoresOnlyARunningDownload) {
    struct Case {
        const char* what;
        int active;
        int autoRequest;
        int total;
        quint8 expected;
    };
    for (const Case& c : {Case{"records awaited", 1, 1, 5, rect_mode::HistoryFirstRecord},
                          Case{"count awaited", 1, 1, 0, rect_mode::HistoryCount},
                          Case{"rectifier window", 0, 1, 0, rect_mode::Poll},
                          Case{"download over", 1, 0, 0, rect_mode::Poll}}) {
        form->state.HistoryActive = c.active;
        form->state.AutoRequest = c.autoRequest;
        form->state.HistoryTotal = c.total;
        form->state.RectMode = rect_mode::Poll;
        form->HistoryWatchdogTimer();
        EXPECT_EQ(form->state.RectMode, c.expected) << c.what;
    }
}

} // namespace
} // namespace qvn
