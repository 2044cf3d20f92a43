#include "HistoryLogs.h"
#include "PlantReadings.h"

#include "shared/alarms/AlarmNames.h"

#include <QList>

namespace sim {

namespace {

constexpr int AlarmRecordCount = 300;

// The rectifier fault kinds are the bits of a rectifier's fault word: 7 UV, 6 FF, 5 OT, 4 OV,
// 2 AF, 1 OUT, 0 COM; bit 3 is unused but a controller may still report it.
constexpr int RectFaultKinds = 8;

struct Alarm {
    qvn::AlarmGroup group;
    int index;
    int rectFaultKind;
};

// Every alarm of the name table once, each rectifier once per fault kind.
QList<Alarm> EveryAlarm() {
    QList<Alarm> alarms;
    for (qvn::AlarmGroup group : qvn::AlarmGroups) {
        for (int index = 0; index <= qvn::AlarmLastIndex(group); ++index) {
            if (group != qvn::AlarmGroup::RECT) {
                alarms.append({group, index, 0});
                continue;
            }
            for (int kind = RectFaultKinds - 1; kind >= 0; --kind)
                alarms.append({group, index, kind});
        }
    }
    return alarms;
}

// What the plant measures while alarm is up: the quantity the alarm watches is out of its range,
// and the battery takes the load when the mains or the rectifiers fail.
PlantReadings WhileUp(PlantReadings r, const Alarm& alarm) {
    using G = qvn::AlarmGroup;
    switch (alarm.group) {
    case G::AC: {
        constexpr int acVolts[] = {268, 172, 0};
        r.acVolts = acVolts[alarm.index];
        r.battAmps = alarm.index == 0 ? r.battAmps : (alarm.index == 1 ? -12 : -r.loadAmps);
        if (alarm.index == 2)
            r.dcTenths = 508;
        break;
    }
    case G::DC: {
        constexpr int dcTenths[] = {578, 458, 536, 595, 541, 541};
        r.dcTenths = dcTenths[alarm.index];
        if (alarm.index == 1)
            r.battAmps = -30;
        if (alarm.index == 2)
            r.loadAmps = 96;
        if (alarm.index >= 4)
            r.loadAmps /= 2; // one load breaker open
        break;
    }
    case G::BATT: {
        constexpr int dcTenths[] = {455, 430, 540, 512};
        constexpr int battAmps[] = {-38, 0, 0, -20};
        r.dcTenths = dcTenths[alarm.index];
        r.battAmps = battAmps[alarm.index];
        break;
    }
    case G::ENV:
        // Over-temperature reads hot; an open sensor reads the bottom of its range.
        if (alarm.index == 0)
            r.battTemp1 = 48;
        else if (alarm.index == 1)
            r.battTemp2 = 47;
        else if (alarm.index == 2)
            r.battTemp1 = -40;
        else
            r.battTemp2 = -40;
        break;
    case G::RECT:
        // One rectifier left: the battery helps out at the busy hours.
        r.battAmps = -(r.loadAmps / 5);
        if (alarm.rectFaultKind == 4)
            r.dcTenths = 575;
        if (alarm.rectFaultKind == 5)
            r.rackTemp = 52;
        if (alarm.rectFaultKind == 7)
            r.acVolts = 158;
        break;
    }
    return r;
}

AlarmLogEntry Entry(const QDateTime& time, const PlantReadings& readings, const Alarm& alarm, bool raised) {
    AlarmLogEntry entry;
    entry.time = time;
    readings.store(entry.measurements);
    entry.group = quint8(alarm.group);
    entry.index = quint8(alarm.index);
    entry.raised = raised;
    entry.rectFaultKind = quint8(alarm.rectFaultKind);
    return entry;
}

} // namespace

AlarmLog GeneratedAlarmLog() {
    const QList<Alarm> alarms = EveryAlarm();
    QList<AlarmLogEntry> entries;
    QDateTime raisedAt(QDate(2024, 12, 1), QTime(3, 12, 40));
    for (int pair = 0; entries.size() < AlarmRecordCount; ++pair) {
        const Alarm& alarm = alarms[pair % alarms.size()];
        const QDateTime recoveredAt = raisedAt.addSecs(60 * (4 + pair * 7 % 53) + pair % 60);
        entries.append(Entry(raisedAt, WhileUp(NormalReadings(raisedAt, pair), alarm), alarm, true));
        entries.append(Entry(recoveredAt, NormalReadings(recoveredAt, pair + 1), alarm, false));
        raisedAt = recoveredAt.addSecs(60 * (11 * 60 + pair * 131 % 900) + pair * 17 % 60);
    }
    return AlarmLog(entries);
}

} // namespace sim
