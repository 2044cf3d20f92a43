// Which record replies fill a row of a history download when the link delays, repeats or
// reorders them: a copy of a record shown already never does, two equal records of the log
// both do, and the download never stalls on them.
#include "shared/history/HistoryDownload.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/text/Cp949.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QMap>

#include <gtest/gtest.h>

namespace qvn {
namespace {

constexpr quint8 PollMode = 0;
constexpr quint8 CountMode = 14;
constexpr quint8 RecordMode = 15;

// The window of the download, reduced to the rows it was given.
class RowsView : public HistoryView {
public:
    void setRecordCount(int) override {}
    void setProgress(int) override {}
    void setTotal(int) override {}
    void setRow(int row, const QStringList& cells) override { rows[row] = cells.value(3); }
    void setRecordsAwaited(bool awaited) override { recordsAwaited = awaited; }
    void setCloseEnabled(bool) override {}
    void setSaveEnabled(bool enabled) override { saveEnabled = enabled; }
    void showStopped(const QString& why) override { stopped = why; }

    QMap<int, QString> rows; // row -> its AC voltage cell, which tells the records apart
    bool recordsAwaited = false;
    bool saveEnabled = false;
    QString stopped;
};

class RecordCopiesTest : public ::testing::Test, private HistoryDownload::Host {
protected:
    RecordCopiesTest() {
        SetTraceSink([this](const QByteArray& line) { traces << QString::fromUtf8(line); });
    }
    ~RecordCopiesTest() override { SetTraceSink({}); }

    // An alarm record whose AC voltage is volts: equal volts make equal records.
    static QByteArray record(int volts) {
        QByteArray bytes = QByteArray::fromHex("0000190610090000");
        bytes.append(char(volts >> 8)).append(char(volts & 0xFF));
        bytes.append(QByteArray(12, '\0'));
        bytes.append(QByteArray::fromHex("01000100"));
        return bytes;
    }

    void open(int records) {
        download.begin(1);
        download.Log_Count(1, records);
        RectMode = RecordMode;
    }
    // The scheduler sends the request for the record due.
    void ask() { HistoryAsked.ask(HistoryTotal - HistoryIndex); }
    // A reply carrying the record whose AC voltage is volts: true when it filled a row.
    bool answer(int volts) {
        const int rowsBefore = int(view.rows.size());
        download.Log_Receive(record(volts));
        return view.rows.size() > rowsBefore;
    }

    HistoryView* historyView(int) override { return &view; }
    void setSchedulerRunning(bool running) override { schedulerRunning = running; }

    quint8 RectMode = PollMode;
    int HistoryIndex = 0;
    int HistoryTotal = 0;
    int HistoryActive = 0;
    RecordRequest HistoryAsked;
    int AutoRequest = 0;
    AlarmNameTable names = BuildAlarmNameTable();
    HistoryDownload download{{RectMode, HistoryIndex, HistoryTotal, HistoryActive, HistoryAsked, AutoRequest},
                             {PollMode, CountMode, RecordMode},
                             names,
                             *this};
    RowsView view;
    bool schedulerRunning = true;
    QStringList traces;
    test::RecordingNotifier boxes;
};

// A request asked again after its wait ran out may be answered twice, the answers in any order;
// a link may also repeat an answer by itself. Only the first answer of each record fills a row.
TEST_F(RecordCopiesTest, ACopyOfARecordShownNeverFillsARow) {
    open(3); // records 2, 1, 0 carry 102, 101, 100 volts
    ask();
    ask(); // record 2 asked again
    EXPECT_TRUE(answer(102));
    ask();
    EXPECT_FALSE(answer(102)) << "the second answer to record 2, late";
    EXPECT_FALSE(answer(102)) << "a copy the link made";
    EXPECT_TRUE(answer(101));
    ask();
    EXPECT_FALSE(answer(101)) << "a copy of record 1 the link made";
    EXPECT_FALSE(answer(102)) << "a copy of an earlier record, later still";
    EXPECT_TRUE(answer(100));
    EXPECT_EQ(view.rows, (QMap<int, QString>{{1, "102 V"}, {2, "101 V"}, {3, "100 V"}}));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("3개 데이터\r저장됨!!")});
}

// Two equal records of the log: the second is first taken for a copy; once its request has been
// asked again it fills its own row, so the download goes on after one wait.
TEST_F(RecordCopiesTest, EqualRecordsOfTheLogBothDownload) {
    struct Case {
        const char* what;
        bool askedTwiceBefore; // the first of the equal records was asked twice
    };
    for (const Case& c : {Case{"answered at once", false}, Case{"asked again before", true}}) {
        SCOPED_TRACE(c.what);
        view.rows.clear();
        boxes.clear();
        open(3); // records 2 and 1 are equal
        ask();
        if (c.askedTwiceBefore)
            ask();
        EXPECT_TRUE(answer(200));
        ask();
        if (c.askedTwiceBefore) {
            EXPECT_FALSE(answer(200)) << "the copy owed to record 2";
        }
        EXPECT_FALSE(answer(200)) << "equal to a record shown, its request not asked again";
        ask(); // the wait for record 1 ran out
        EXPECT_TRUE(answer(200));
        ask();
        EXPECT_TRUE(answer(100));
        EXPECT_EQ(view.rows, (QMap<int, QString>{{1, "200 V"}, {2, "200 V"}, {3, "100 V"}}));
        EXPECT_EQ(boxes.texts().size(), 1);
    }
}

// The operator session ends while records are awaited: the download ends with its rows, asks
// nothing more, and its window says so; closing the window leaves the scheduler alone.
TEST_F(RecordCopiesTest, TheSessionsEndEndsTheDownloadAndItsWindowSaysSo) {
    open(5);
    ask();
    answer(104);
    ask();
    download.endWithOperatorSession();
    EXPECT_EQ(HistoryActive, 0);
    EXPECT_EQ(AutoRequest, 0);
    EXPECT_EQ(RectMode, PollMode);
    EXPECT_FALSE(HistoryAsked.asked());
    EXPECT_EQ(HistoryIndex, 1) << "records received";
    EXPECT_FALSE(view.recordsAwaited);
    EXPECT_TRUE(view.saveEnabled);
    EXPECT_EQ(view.stopped, QStringLiteral("Download stopped: the link was closed or another login began. "
                                           "1 of 5 records received."));
    EXPECT_TRUE(boxes.texts().isEmpty());

    download.watchdogTick();
    EXPECT_EQ(RectMode, PollMode) << "not taken up again";
    EXPECT_FALSE(answer(103)) << "a late answer fills nothing";

    schedulerRunning = false; // the logout stopped it
    download.windowClosed();
    EXPECT_FALSE(schedulerRunning);

    download.begin(1); // a download of the next session closes as usual
    download.windowClosed();
    EXPECT_TRUE(schedulerRunning);
}

} // namespace
} // namespace qvn
