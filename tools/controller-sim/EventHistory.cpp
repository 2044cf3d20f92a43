#include "HistoryLogs.h"

#include "shared/alarms/AlarmNames.h"

#include <QList>
#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <vector>

namespace sim {

namespace {

struct Event {
    int category;
    int item;
    int subItem;
};

// One category and item with the sub-items logged for it.
struct EventRow {
    int category;
    int item;
    std::vector<int> subItems;
};

std::vector<int> Range(int first, int last) {
    std::vector<int> codes(size_t(last - first + 1));
    std::iota(codes.begin(), codes.end(), first);
    return codes;
}

std::vector<int> Join(std::vector<int> codes, std::initializer_list<int> more) {
    codes.insert(codes.end(), more);
    return codes;
}

constexpr int AlarmSettingSubItems = 6; // enable, hysteresis, delay, limit, level, name

// The settings, downloads, resets and tests the controller logs, each listed item and sub-item
// once; the alarm setting categories come from the name table (EveryEvent).
const std::vector<EventRow>& SettingRows() {
    static const std::vector<EventRow> rows{
        {21, 1, Range(1, 3)}, // firmware download
        {22, 1, Range(1, 2)},
        {23, 1, Range(1, 3)}, // history cleared: alarm, data, event
        {24, 1, Range(1, 2)},
        {24, 2, {3}},
        {25, 1, Range(1, 4)},
        {26, 2, Range(1, 4)},
        {27, 1, Range(1, 6)},
        {28, 1, Range(1, 3)},
        {29, 1, Range(1, 3)},
        {30, 1, Range(1, 3)},
        {31, 1, {1}},
        {31, 2, {1}},
        {31, 3, {1}},
        {31, 4, Range(1, 5)},
        {31, 5, {1}},
        {31, 6, Range(1, 13)},
        {31, 7, Range(1, 4)},
        {31, 8, Range(1, 6)},
        {31, 9, Range(1, 2)},
        {31, 10, {1}},
        {31, 11, {1, 3, 4, 5, 6, 7}},
        {31, 12, {1}},
        {31, 13, {1}},
        {31, 14, {1}},
        {31, 15, {1}},
        {31, 16, {1}},
        {31, 17, Range(1, 3)},
        {31, 18, Range(1, 3)},
        {31, 19, Range(1, 4)},
        {31, 20, {1}},
        {31, 21, Range(1, 2)},
        {31, 22, {1}},
        {31, 23, {1}},
        {31, 24, {1}},
        {31, 25, {1}},
        {31, 27, {1}},
        {31, 28, {1}},
        {31, 29, Join(Range(1, 6), {11, 12, 13})},
        {31, 30, {1, 0}}, // alarm test started, ended
        {31, 31, Join(Range(1, 21), {31, 32, 33, 40})},
        {32, 1, {1}},
        {33, 1, Range(1, 18)},
        {34, 1, {1}},
        {34, 2, Range(1, 2)},
        // Digital inputs, fuses and the like: one sub-item each, taking turns.
        {35, 1, {1}},
        {36, 1, {2}},
        {37, 1, {3}},
        {38, 1, {4}},
        {39, 1, {1}},
        {40, 1, {2}},
        {41, 1, {3}},
        {42, 1, {4}},
        {43, 1, {1}},
        {45, 1, {2}},
        {44, 1, {1}},
        {46, 1, {1}},
        {47, 1, {1}},
        {48, 1, {1}},
        {49, 1, Range(1, 3)},
        {50, 1, Range(1, 9)},
        {51, 1, Range(1, 8)},
        {60, 1, {0}}, // controller reset
        {70, 1, {0}}, // watchdog reset
    };
    return rows;
}

// Alarm setting changes of every alarm of the name table (categories 1 to 5, the item is the
// alarm index) and of the two categories without names, each sub-item in every category.
std::vector<Event> EveryEvent() {
    std::vector<Event> events;
    for (qvn::AlarmGroup group : qvn::AlarmGroups) {
        const int alarms = qvn::AlarmLastIndex(group) + 1;
        for (int k = 0; k < std::max(alarms, AlarmSettingSubItems); ++k)
            events.push_back({int(group), k % alarms, k % AlarmSettingSubItems + 1});
    }
    for (int k = 0; k < AlarmSettingSubItems; ++k) {
        events.push_back({6, k % 3 + 1, k + 1}); // battery management
        events.push_back({7, 1, k + 1});
    }
    for (const EventRow& row : SettingRows()) {
        for (int subItem : row.subItems)
            events.push_back({row.category, row.item, subItem});
    }
    return events;
}

// A plausible value for what the event set; signed values as two's complement.
quint16 EventValue(const Event& e, int number) {
    if (e.category >= 1 && e.category <= 7) {
        // Alarm limits per category: AC 264 V, DC 57.8 V, battery 46.0 V, 45 C, one rectifier.
        constexpr int limits[] = {264, 578, 460, 45, 1, 0, 0};
        constexpr int bySubItem[] = {1, 5, 10, 0, 2, 0};
        return quint16(e.subItem == 4 ? limits[e.category - 1] : bySubItem[e.subItem - 1]);
    }
    if (e.category == 31 && e.item == 29) // counters, unsigned
        return quint16(e.subItem == 4 ? 65535 : 1200 + 37 * e.subItem);
    if (e.category == 31 && e.item == 31) {
        if (e.subItem >= 2 && e.subItem <= 21) // address halves: 192.168, then 30.n
            return quint16(e.subItem % 2 == 0 ? 0xC0A8 : 0x1E00 + (e.subItem - 1) * 6);
        constexpr quint16 deviceIds[] = {0x2079, 0x0123, 0x20A9};
        if (e.subItem >= 31 && e.subItem <= 33)
            return deviceIds[e.subItem - 31];
        return quint16(e.subItem == 40 ? 100 : 1);
    }
    if (e.category == 31 && e.item == 8) { // temperature compensation, -5 C low limit
        constexpr int values[] = {3, 24, -5, 40, 1, 25};
        return quint16(values[e.subItem - 1]);
    }
    if (e.category == 31 && e.item == 2)
        return 540;
    if (e.category == 33) // calibration slopes and offsets, both ways
        return quint16(e.subItem % 7 - 3);
    return quint16(number * 13 % 200);
}

// The link an event came through: mostly the six named ones, now and then another.
quint8 Channel(int number) {
    if (number % 25 == 24)
        return quint8(number / 25 % 2 == 0 ? 7 : 0);
    return quint8(1 + number % 6);
}

} // namespace

EventLog GeneratedEventLog() {
    const std::vector<Event> events = EveryEvent();
    const int total = int(events.size());
    // Walk the table with a stride that visits every event once, so that the log mixes the
    // kinds of event as a real one does.
    int stride = 37;
    while (std::gcd(stride, total) != 1)
        ++stride;
    QList<EventLogEntry> entries;
    QDateTime time(QDate(2025, 1, 5), QTime(8, 30, 12));
    for (int number = 0; number < total; ++number) {
        const Event& e = events[size_t(number * stride % total)];
        EventLogEntry entry;
        entry.time = time;
        entry.channel = Channel(number);
        entry.category = quint8(e.category);
        entry.item = quint8(e.item);
        entry.subItem = quint8(e.subItem);
        entry.value = EventValue(e, number);
        entries.append(entry);
        time = time.addSecs(60 * (41 + number * 7 % 53) + number % 60);
    }
    return EventLog(entries);
}

} // namespace sim
