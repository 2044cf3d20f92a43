/*
 * Generates plausible plant measurements from the month, the hour and a sample number, and packs
 * them into the seven log words.
 */
#include "PlantReadings.h"

#include <array>

namespace sim {

void PlantReadings::store(quint16 (&words)[7]) const {
    const int values[7] = {acVolts, dcTenths, loadAmps, battAmps, battTemp1, battTemp2, rackTemp};
    for (int i = 0; i < 7; ++i)
        words[i] = quint16(values[i]);
}

PlantReadings NormalReadings(const QDateTime& time, int sample) {
    // Mean cabinet temperature by month, January first.
    constexpr std::array<int, 12> monthTemp{-7, -4, 3, 10, 16, 21, 25, 26, 20, 12, 4, -3};
    const int base = monthTemp[size_t(time.date().month() - 1)];
    const int hour = time.time().hour();
    PlantReadings r;
    r.acVolts = 217 + sample % 7;
    r.dcTenths = 540;
    // Between 08:00 and 18:59 the load rises by 6 A, so at noon with sample 5 it is 30 + 6 + 1 =
    // 37.
    r.loadAmps = 30 + (hour >= 8 && hour < 19 ? 6 : 0) + sample % 4;
    r.battAmps = 1 + sample % 4;
    r.battTemp1 = base + sample % 3;
    r.battTemp2 = base + 1 + sample % 2;
    r.rackTemp = base + 5;
    return r;
}

} // namespace sim
