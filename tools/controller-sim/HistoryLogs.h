#pragma once

#include "AlarmLog.h"
#include "DataLog.h"
#include "EventLog.h"

namespace sim {

// The controller's three histories, read and cleared with function 0x41 by the kind byte
// 1 alarm, 2 data, 3 event. The UDP console downloads the same alarm log.
struct HistoryLogs {
    AlarmLog alarm;
    DataLog data;
    EventLog event;
};

// A few months of a plant in an outdoor cabinet, oldest first, the same at every start:
//   300 alarm records: every alarm of every group (the rectifiers with every fault kind) raised
//     and, some minutes later, back to normal, with what the plant measured at the time;
//   240 data samples, twelve hours apart, over a winter (temperatures below zero, mains
//     failures with the battery discharging);
//   235 events: every category, every item of the operating settings and every listed sub-item,
//     through every channel.
HistoryLogs GeneratedHistoryLogs();

AlarmLog GeneratedAlarmLog();
DataLog GeneratedDataLog();
EventLog GeneratedEventLog();

} // namespace sim
