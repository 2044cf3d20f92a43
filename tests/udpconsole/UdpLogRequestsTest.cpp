// The alarm log download's requests over a link that holds, loses, repeats or reorders datagrams,
// tick by tick: the scheduler, the receive dispatch and the download together, against a
// controller whose answers arrive as late as the case says. Every record shows once, newest
// first; one request is on the link at a time, and a request goes again only when its wait ran out.
#include "shared/history/HistoryDownload.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/ManualLinkClock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "udpconsole/core/UdpDispatcher.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/core/UdpScheduler.h"
#include "udpconsole/core/UdpSenders.h"

#include <QMap>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <map>

namespace qvn::udp {
namespace {

const QString Controller = QStringLiteral("192.168.30.70");

// How the link treats the datagrams of a case.
struct Link {
    // Each way, the time a datagram takes: drawn from minMs to maxMs for each datagram.
    int minMs = 0;
    int maxMs = 0;
    // Every nth answer is lost, or sent twice (each copy on its own way); 0: none.
    int loseEvery = 0;
    int repeatEvery = 0;
};

// The window of the download, reduced to its rows.
class RowsView : public HistoryView {
public:
    void setRecordCount(int) override {}
    void setProgress(int) override {}
    void setTotal(int) override {}
    void setRow(int row, const QStringList& cells) override { rows[row] << cells.value(3); }
    void setRecordsAwaited(bool) override {}
    void setCloseEnabled(bool) override {}
    void setSaveEnabled(bool) override {}
    void showStopped(const QString&) override {}

    QMap<int, QStringList> rows; // row -> the AC voltage cell of each record written into it
};

class UdpLogRequestsTest : public ::testing::Test, public UdpHost, public HistoryDownload::Host {
protected:
    UdpLogRequestsTest() {
        SetTraceSink([this](const QByteArray& line) {
            if (line.startsWith("No reply within"))
                ++waitsRunOut;
        });
    }
    ~UdpLogRequestsTest() override { SetTraceSink({}); }

    // The record the controller keeps under number: its AC voltage tells it, unless volts gives
    // it another one (equal records).
    QByteArray record(int number) const {
        const int volts = equalVolts.value(number, 100 + number);
        QByteArray bytes = QByteArray::fromHex("0000190610090000");
        bytes += IntToBytes(volts, 2) + QByteArray(12, '\0') + QByteArray::fromHex("01000100");
        return bytes;
    }
    static QString voltsText(int volts) { return QString::number(volts) + QStringLiteral(" V"); }

    // Opens a download of a log of records on link, everything of a case before forgotten, and
    // ticks Timer1 until it has ended or limit ticks have gone.
    void download(int records, const Link& link, quint32 seed, int limit = 20000) {
        state = {};
        view = {};
        boxes.clear();
        onTheWay.clear();
        answers = 0;
        asked.clear();
        countRequests = 0;
        requestsOnLink = 0;
        maxRequestsOnLink = 0;
        waitsRunOut = 0;
        this->records = records;
        this->link = link;
        random.seed(seed);
        history.begin(1);
        const qint64 start = linkClock.nowMs;
        for (int tick = 1; tick <= limit; ++tick) {
            now = tick * interval::Log;
            linkClock.nowMs = start + now;
            deliverDue();
            if (state.HistoryActive != 1)
                return;
            scheduler.tick();
        }
    }

    // Every row once, the newest record first.
    void expectEveryRecordOnceInOrder() const {
        ASSERT_EQ(view.rows.size(), records);
        for (int row = 1; row <= records; ++row) {
            const int number = records - row;
            EXPECT_EQ(view.rows.value(row), QStringList{voltsText(equalVolts.value(number, 100 + number))})
                << "row " << row;
        }
        EXPECT_EQ(boxes.texts(),
                  QStringList{QString::number(records) + QStringLiteral("개 데이터\r저장됨!!")});
    }

    // UdpHost: the controller answers each request at once; the link holds both ways.
    void SendToController(const QByteArray& frame) override {
        ASSERT_EQ(ReplyCode(frame), code::CmdLog) << "only the download's requests while it runs";
        const int sub = BytesToInt(frame.mid(10), 1);
        const int argument = BytesToInt(frame.mid(11), 2);
        ++requestsOnLink;
        maxRequestsOnLink = qMax(maxRequestsOnLink, requestsOnLink);
        if (sub == LogSubCount) {
            ++countRequests;
            answer(LinkMagic() + IntToBytes(int(code::AckLog), 4) + IntToBytes(LogSubCount, 1) +
                   IntToBytes(records, 2));
        } else {
            ++asked[argument];
            answer(LinkMagic() + IntToBytes(int(code::AckLog), 4) + IntToBytes(LogSubRecord, 1) +
                   record(argument));
        }
    }
    QString controllerAddress() const override { return Controller; }
    void traceSend(const QString&) override {}
    void traceReceive(const QString&) override {}
    void clearTraces() override {}
    qsizetype traceCharacters() const override { return 0; }
    void setSchedulerInterval(int milliseconds) override { intervalMs = milliseconds; }
    bool settingsDialogOpen() const override { return false; }
    void StatusReply_Display(const QByteArray&) override {}
    void ReFusing(const QByteArray&) override {}
    void Log_Count(int records) override { history.Log_Count(1, records); }
    bool Log_Receive(const QByteArray& reply) override {
        // A reply taken as an answer, or asked again for (cut short): the request left the link.
        const bool taken = history.Log_Receive(reply.mid(9, reply_length::LogRecord - 9));
        if (taken)
            requestsOnLink = 0;
        return taken;
    }
    // HistoryDownload::Host
    HistoryView* historyView(int) override { return &view; }
    void setSchedulerRunning(bool) override {}

    // The answer to a request sent now, on its way back as the link treats it.
    void answer(const QByteArray& reply) {
        ++answers;
        if (link.loseEvery > 0 && answers % link.loseEvery == 0)
            return;
        const int copies = link.repeatEvery > 0 && answers % link.repeatEvery == 0 ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy)
            onTheWay.emplace(now + oneWay() + oneWay(), reply);
    }
    int oneWay() {
        return link.maxMs > link.minMs ? int(random.bounded(link.minMs, link.maxMs + 1)) : link.minMs;
    }
    // The answers that have arrived by now, in the order they arrive; one arriving with a tick
    // counts as arrived before it.
    void deliverDue() {
        while (!onTheWay.empty() && onTheWay.begin()->first <= now) {
            const QByteArray reply = onTheWay.begin()->second;
            onTheWay.erase(onTheWay.begin());
            if (BytesToInt(reply.mid(8), 1) == LogSubCount)
                requestsOnLink = 0; // the count's answer
            dispatcher.receive(Controller, ControllerPort, reply);
        }
    }

    test::ManualLinkClock linkClock;
    UdpMainState state;
    UdpSenders senders{state, *this};
    UdpScheduler scheduler{state, *this, senders};
    UdpDispatcher dispatcher{state, *this};
    const AlarmNameTable names = BuildAlarmNameTable();
    HistoryDownload history{{state.RectMode, state.HistoryIndex, state.HistoryTotal, state.HistoryActive,
                             state.HistoryAsked, state.AutoRequest},
                            {rect_mode::Poll, rect_mode::LogCount, rect_mode::LogRecords},
                            names,
                            *this};
    RowsView view;
    test::RecordingNotifier boxes;

    int records = 0;
    QMap<int, int> equalVolts; // record number -> the AC voltage it shares with another record
    Link link;
    QRandomGenerator random;
    int intervalMs = interval::Poll;
    int now = 0;
    std::multimap<int, QByteArray> onTheWay; // arrival time -> answer, in the order they were sent
    int answers = 0;
    QMap<int, int> asked; // record number -> record requests sent for it
    int countRequests = 0;
    int requestsOnLink = 0; // sent since the last answer taken, at most one unless a wait ran out
    int maxRequestsOnLink = 0;
    int waitsRunOut = 0;
};

// Answers late by a fixed time, shorter than a request's first wait: every record is asked once,
// the count once, and nothing runs out. Without delay the download keeps the 100 ms pace: a
// record a tick.
TEST_F(UdpLogRequestsTest, LateAnswersAreWaitedForAndEachRecordIsAskedOnce) {
    struct Case {
        int oneWayMs;
        int ticksAtMost; // for 300 records
    };
    // The count goes out on the second tick; each answer is taken before the tick it arrives by,
    // and the next request goes out on that tick.
    for (const Case& c : {Case{0, 2 + 300 + 1}, Case{150, 2 + 301 * 3}, Case{400, 2 + 301 * 8}}) {
        SCOPED_TRACE(testing::Message() << "answers " << 2 * c.oneWayMs << " ms late");
        download(300, Link{c.oneWayMs, c.oneWayMs}, 1, c.ticksAtMost);
        ASSERT_NO_FATAL_FAILURE(expectEveryRecordOnceInOrder());
        EXPECT_EQ(countRequests, 1);
        EXPECT_EQ(asked.size(), 300);
        EXPECT_EQ(QList<int>(asked.values()), QList<int>(300, 1)) << "each record asked once";
        EXPECT_EQ(maxRequestsOnLink, 1);
        EXPECT_EQ(waitsRunOut, 0);
    }
}

// A link that holds each datagram a random time each way, so that answers overtake one another
// whenever a request went again before its answer came, and that loses or repeats some: every
// record still shows once, newest first, and a request goes again only when its wait ran out.
TEST_F(UdpLogRequestsTest, EveryRecordOnceInOrderWhateverTheLinkDoes) {
    struct Case {
        const char* what;
        Link link;
    };
    const Case cases[] = {
        {"held 100 to 500 ms each way", Link{100, 500}},
        {"held 0 to 1500 ms each way", Link{0, 1500}},
        {"every 7th answer lost", Link{100, 500, 7}},
        {"every 5th answer twice", Link{100, 500, 0, 5}},
        {"every 9th lost, every 4th twice, held up to 2 s", Link{0, 2000, 9, 4}},
    };
    for (const Case& c : cases) {
        for (const quint32 seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            download(120, c.link, seed);
            ASSERT_NO_FATAL_FAILURE(expectEveryRecordOnceInOrder());
            int requests = 0;
            for (const int times : asked)
                requests += times;
            EXPECT_EQ(requests + countRequests, 1 + 120 + waitsRunOut)
                << "asked again only when a wait ran out";
        }
    }
}

// Two equal records of the log each fill their own row: the second is taken for a copy first, and
// once its wait has run out and it has been asked again, its answer fills its row.
TEST_F(UdpLogRequestsTest, EqualRecordsOfTheLogBothDownload) {
    equalVolts = {{7, 250}, {6, 250}, {3, 260}, {2, 260}, {1, 260}};
    for (const Link& link : {Link{0, 0}, Link{100, 500}}) {
        SCOPED_TRACE(link.maxMs);
        download(10, link, 4);
        ASSERT_NO_FATAL_FAILURE(expectEveryRecordOnceInOrder());
    }
}

// A copy of a record shown arrives while the next record's request waits: the wait goes on with
// the time it had left, so the request goes again when its own wait runs out, not later.
TEST_F(UdpLogRequestsTest, ACopyLeavesTheRequestWaitingWithTheTimeItHadLeft) {
    records = 3;
    history.begin(1);
    const auto tickOnce = [&] {
        now += interval::Log;
        linkClock.advance(interval::Log);
        scheduler.tick();
    };
    link = Link{100000, 100000}; // no answer arrives by itself
    tickOnce();
    tickOnce(); // the count request
    dispatcher.receive(Controller, ControllerPort,
                       LinkMagic() + IntToBytes(int(code::AckLog), 4) + QByteArray::fromHex("010003"));
    tickOnce(); // record 2
    const QByteArray answer2 =
        LinkMagic() + IntToBytes(int(code::AckLog), 4) + IntToBytes(LogSubRecord, 1) + record(2);
    dispatcher.receive(Controller, ControllerPort, answer2);
    tickOnce(); // record 1
    ASSERT_EQ(asked.value(1), 1);
    for (int tick = 1; tick <= 4; ++tick)
        tickOnce();
    dispatcher.receive(Controller, ControllerPort, answer2); // a copy of record 2
    EXPECT_EQ(view.rows.size(), 1);
    int ticks = 0;
    while (asked.value(1) == 1 && ticks < 100) {
        tickOnce();
        ++ticks;
    }
    EXPECT_EQ(ticks, 6) << "four of the ten ticks of its wait had gone by at the copy";
    EXPECT_EQ(asked.value(1), 2);
}

} // namespace
} // namespace qvn::udp
