/*
 * Builds each generated history and puts them into HistoryLogs in field order.
 */
#include "HistoryLogs.h"

namespace sim {

HistoryLogs GeneratedHistoryLogs() {
    return {GeneratedAlarmLog(), GeneratedDataLog(), GeneratedEventLog()};
}

} // namespace sim
