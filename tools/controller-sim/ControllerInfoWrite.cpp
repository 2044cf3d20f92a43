#include "ControllerInfoWrite.h"

#include "PlantImage.h"

namespace sim {

namespace {

constexpr int FirmwareBytes = 4; // version and date: not written
constexpr int WrittenBytes = 11; // record bytes 4 to 14
constexpr int MonthAt = 5;       // in the written part: hardware, 3 bytes, year, month, day
constexpr int DayAt = 6;
constexpr quint8 Stored = 1;
constexpr quint8 Refused = 2;

} // namespace

quint8 StoreControllerInfo(PlantImage& plant, const QByteArray& record) {
    if (record.size() < WrittenBytes)
        return Refused;
    const int month = quint8(record[MonthAt]);
    const int day = quint8(record[DayAt]);
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return Refused;
    plant.setControllerInfoRecord(plant.controllerInfoRecord().left(FirmwareBytes) +
                                  record.left(WrittenBytes));
    return Stored;
}

} // namespace sim
