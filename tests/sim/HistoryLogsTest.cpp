// The generated histories: what a console downloading them meets, record by record.
#include "tools/controller-sim/HistoryLogs.h"
#include "shared/alarms/AlarmNames.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

namespace sim {
namespace {

// Reads a register word as two's complement, so 0xFFF6 becomes -10 and below-zero readings can be
// tested.
qint16 Signed(quint16 word) {
    return qint16(word);
}

// Every record is whole, numbered by its place, and no older than the one before it.
template <typename Log> void ExpectWellFormed(const Log& log, int recordSize) {
    // Works for any log type with count, record and entries. Records 0..count-1 must exist at
    // exact size and open with their own number big-endian, times must never go backwards, and
    // numbers count and -1 must give nothing.
    QDateTime previous;
    for (int number = 0; number < log.count(); ++number) {
        const std::optional<QByteArray> record = log.record(number);
        ASSERT_TRUE(record.has_value()) << number;
        ASSERT_EQ(record->size(), recordSize) << number;
        EXPECT_EQ(quint8(record->at(0)) * 256 + quint8(record->at(1)), number);
        const QDateTime time = log.entries().at(number).time;
        // The first entry has no invalid previous time to compare with, so it always passes.
        EXPECT_TRUE(!previous.isValid() || previous <= time) << number;
        previous = time;
    }
    EXPECT_FALSE(log.record(log.count()).has_value());
    EXPECT_FALSE(log.record(-1).has_value());
}

TEST(HistoryLogsTest, SizesAndOrder) {
    const HistoryLogs logs = GeneratedHistoryLogs();
    // Alarm, data and event logs must hold 300, 240 and 235 records of 26, 22 and 14 bytes.
    EXPECT_EQ(logs.alarm.count(), 300);
    EXPECT_EQ(logs.data.count(), 240);
    EXPECT_EQ(logs.event.count(), 235);
    ExpectWellFormed(logs.alarm, 26);
    ExpectWellFormed(logs.data, 22);
    ExpectWellFormed(logs.event, 14);
}

TEST(HistoryLogsTest, SameAtEveryStart) {
    // Two generations must match at sample records, including the last of each log, so generation
    // depends on nothing that changes between runs.
    const HistoryLogs first = GeneratedHistoryLogs();
    const HistoryLogs second = GeneratedHistoryLogs();
    for (int number : {0, 137, 234})
        EXPECT_EQ(first.event.record(number), second.event.record(number));
    EXPECT_EQ(first.alarm.record(299), second.alarm.record(299));
    EXPECT_EQ(first.data.record(239), second.data.record(239));
}

TEST(HistoryLogsTest, AlarmLogHasEveryAlarmComingAndGoing) {
    std::set<std::tuple<int, int, int, bool>> seen; // group, index, fault kind (RECT only), raised
    bool discharging = false;
    bool freezing = false;
    const AlarmLog log = GeneratedAlarmLog();
    for (const AlarmLogEntry& e : log.entries()) {
        // Only RECT alarms keep their fault kind; other groups store 0 so each index needs just
        // one raised and one cleared entry.
        seen.insert(
            {e.group, e.index, e.group == int(qvn::AlarmGroup::RECT) ? e.rectFaultKind : 0, e.raised});
        // Measurement 3 below zero marks discharge; a freezing reading needs measurements 4 and 5
        // both below zero.
        discharging |= Signed(e.measurements[3]) < 0;
        freezing |= Signed(e.measurements[4]) < 0 && Signed(e.measurements[5]) < 0;
    }
    for (qvn::AlarmGroup group : qvn::AlarmGroups) {
        for (int index = 0; index <= qvn::AlarmLastIndex(group); ++index) {
            const bool rect = group == qvn::AlarmGroup::RECT;
            // RECT indexes must appear with each fault kind 0..7, raised and cleared; other groups
            // with kind 0 only.
            for (int kind = 0; kind <= (rect ? 7 : 0); ++kind) {
                for (bool raised : {true, false})
                    EXPECT_TRUE(seen.count({int(group), index, kind, raised}))
                        << int(group) << ' ' << index << ' ' << kind << ' ' << raised;
            }
        }
    }
    EXPECT_TRUE(discharging);
    EXPECT_TRUE(freezing);
}

TEST(HistoryLogsTest, DataLogHasWinterAndMainsFailures) {
    int discharging = 0;
    int freezing = 0;
    const DataLog log = GeneratedDataLog();
    for (const DataLogEntry& e : log.entries()) {
        // Discharge counts only with measurement 0 at zero, so the mains-failure entries are the
        // ones counted.
        discharging += Signed(e.measurements[3]) < 0 && e.measurements[0] == 0;
        freezing += Signed(e.measurements[4]) < 0;
        // Measurement 1 stays above 450 in every entry, mains failures included.
        EXPECT_GT(e.measurements[1], 450); // the battery holds the bus up
    }
    EXPECT_GT(discharging, 5);
    EXPECT_GT(freezing, 50);
}

TEST(HistoryLogsTest, EventLogHasEveryCategoryItemAndChannel) {
    std::set<int> categories;
    std::set<int> settingItems; // of category 31
    std::set<std::pair<int, int>> alarmItems;
    std::set<int> channels;
    std::set<std::pair<int, int>> aclSubItems;
    const EventLog log = GeneratedEventLog();
    for (const EventLogEntry& e : log.entries()) {
        categories.insert(e.category);
        channels.insert(e.channel);
        if (e.category == 31)
            settingItems.insert(e.item);
        if (e.category >= 1 && e.category <= 5)
            alarmItems.insert({e.category, e.item});
        // The ACL setting (category 31, item 31) is keyed by sub-item and value together.
        if (e.category == 31 && e.item == 31)
            aclSubItems.insert({e.subItem, e.value});
    }
    for (int category : {1, 2, 3, 4, 5, 6, 7, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 60, 70})
        EXPECT_TRUE(categories.count(category)) << category;
    for (int category = 34; category <= 51; ++category)
        EXPECT_TRUE(categories.count(category)) << category;
    // Every setting item 1..31 must appear except 26.
    for (int item = 1; item <= 31; ++item) {
        if (item != 26) {
            EXPECT_TRUE(settingItems.count(item)) << item;
        }
    }
    for (qvn::AlarmGroup group : qvn::AlarmGroups) {
        for (int index = 0; index <= qvn::AlarmLastIndex(group); ++index)
            EXPECT_TRUE(alarmItems.count({int(group), index})) << int(group) << ' ' << index;
    }
    for (int channel = 1; channel <= 6; ++channel)
        EXPECT_TRUE(channels.count(channel)) << channel;
    // At least one of channel 0 or channel 7 must appear.
    EXPECT_TRUE(channels.count(0) || channels.count(7));
    EXPECT_TRUE(aclSubItems.count({2, 0xC0A8}));
    EXPECT_TRUE(aclSubItems.count({31, 0x2079}));
}

// The UDP console's log and a Modbus download show the same alarm records.
TEST(HistoryLogsTest, AlarmRecordsAreTheSameForEitherConsole) {
    const AlarmLog log = GeneratedAlarmLog();
    const AlarmLogEntry& e = log.entries().at(2);
    QByteArray body;
    e.appendBody(body);
    // The record's bytes from offset 8 are the shared body: 8 + 18 = 26, the alarm record size.
    EXPECT_EQ(log.record(2)->mid(8), body);
    EXPECT_EQ(body.size(), 18);
}

} // namespace
} // namespace sim
