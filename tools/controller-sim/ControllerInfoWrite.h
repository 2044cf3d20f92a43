#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace sim {

class PlantImage;

// The controller's identity write (function 0x64, group 1, sub-operation 2). record is what
// follows the sub-operation byte: hardware version, three bytes stored as they come, manufacture
// year within the century, month and day, the serial number's first part and its second part as
// three bytes, then the LCD password bytes, which this controller has no use for. The controller
// reads the record at fixed positions and keeps its firmware version and date.
//
// Returns the acknowledgement's result: 1 stored, 2 refused (a record too short to hold the
// serial number, or a month or day that no date has); a refused record changes nothing.
quint8 StoreControllerInfo(PlantImage& plant, const QByteArray& record);

} // namespace sim
