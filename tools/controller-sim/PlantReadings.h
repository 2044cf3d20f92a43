#pragma once

#include <QDateTime>

namespace sim {

// The seven quantities the alarm and data logs record, in their units: volts, tenths of a volt,
// amperes (battery current negative while discharging) and degrees C.
struct PlantReadings {
    int acVolts = 220;
    int dcTenths = 540;
    int loadAmps = 35;
    int battAmps = 5;
    int battTemp1 = 25;
    int battTemp2 = 26;
    int rackTemp = 31;

    // As the log records carry them: signed values as two's complement.
    void store(quint16 (&words)[7]) const;
};

// A plant on float charge in an outdoor cabinet at time: temperatures follow the month (below
// zero in winter), the load the hour of the day; sample varies the readings a little.
PlantReadings NormalReadings(const QDateTime& time, int sample);

} // namespace sim
