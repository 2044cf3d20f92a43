#pragma once

#include <QByteArray>

#include <array>

// The controller's rectifier table (function 0x44) and what the rectifier window shows of it,
// without widgets: each unit's record as integers, each grid row's texts and how the alarm cell
// of a row is drawn.
namespace qvn {

// One unit's 12-byte record, every field as the controller sends it.
struct RectUnitRecord {
    int RectUnitId = 0;
    int RectVoltage = 0;     // tenths of a volt
    int RectCurrent = 0;     // tenths of an ampere
    int RectTemperature = 0; // whole degrees C, the raw 16-bit two's complement word
    int RectUnitStatus = 0;  // flag bits
    std::array<int, 3> RectFirmware{};
    bool operator==(const RectUnitRecord&) const = default;
};

inline constexpr int RectUnitCount = 2;
inline constexpr int RectUnitRecordSize = 12;
using RectUnitTable = std::array<RectUnitRecord, RectUnitCount>;

// data = the two unit records from their first byte on (trailing bytes ignored). A reply that
// does not hold both records decodes nothing: false, and table keeps what it held.
bool DecodeRectTable(const QByteArray& data, RectUnitTable& table);

// Columns of the rectifier grid.
inline constexpr int RectColumns = 7;
inline constexpr int RectAlarmColumn = 5;
using RectRowTexts = std::array<QByteArray, RectColumns>;

// The texts of grid row `row` (1 or 2) for a unit: "---" in the value columns and "Unused " in
// the alarm column for a unit not in use, "---" while it reports no values (status bit 8 or 9),
// else its voltage, current, temperature, status flags ("SB AF OV OT FF UV ") and firmware.
RectRowTexts RectRowTextsOf(int row, const RectUnitRecord& unit, bool inUse);

// How the alarm cell of a unit's row is drawn over the text the row holds.
struct RectAlarmLook {
    enum class Fill { None, Yellow, Red };
    Fill fill = Fill::None; // None: the cell shows its text as any other cell
    QByteArray text;        // drawn on the fill
    bool operator==(const RectAlarmLook&) const = default;
};

// A unit not in use that still reports a status: yellow "Unused". A unit in use that has lost
// its communication (status bit 8): red "Comm. Fail"; one that reports a fault (status bits 2 and
// 4-7): red with the fault flags. Every other unit keeps the row's text.
RectAlarmLook RectAlarmLookOf(const RectUnitRecord& unit, bool inUse);

// Whether unit (0 or 1) is in use: its bit in RectAlarmMask.
bool RectUnitInUse(int rectAlarmMask, int unit);

} // namespace qvn
