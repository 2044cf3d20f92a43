/*
 * Builds the data history as DataRecordCount samples spaced SamplePeriodSecs apart from one fixed
 * first time, each taken from NormalReadings for its time and index, so every call gives the same
 * log.
 */
#include "HistoryLogs.h"
#include "PlantReadings.h"

namespace sim {

namespace {
constexpr int DataRecordCount = 240;
constexpr int SamplePeriodSecs = 12 * 3600;
// Every so many samples the mains are down and the battery carries the load.
constexpr int MainsFailureEvery = 23;
} // namespace

DataLog GeneratedDataLog() {
    QList<DataLogEntry> entries;
    const QDateTime first(QDate(2024, 11, 20), QTime(6, 0, 0));
    for (int sample = 0; sample < DataRecordCount; ++sample) {
        DataLogEntry entry;
        entry.time = first.addSecs(qint64(sample) * SamplePeriodSecs);
        PlantReadings readings = NormalReadings(entry.time, sample);
        // Picks samples 22, 45, 68 and so on: every 23rd sample is a mains failure, with the
        // battery current set to the negative of the load current.
        if (sample % MainsFailureEvery == MainsFailureEvery - 1) {
            readings.acVolts = 0;
            readings.dcTenths = 498 - sample % 20;
            readings.battAmps = -readings.loadAmps;
        }
        readings.store(entry.measurements);
        entries.append(entry);
    }
    return DataLog(entries);
}

} // namespace sim
