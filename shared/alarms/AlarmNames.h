#pragma once

#include <QString>

#include <array>
#include <optional>

// The controller's alarms by group and bit. A name's position in its group's list is its bit
// number in the group's alarm word and alarm-use mask, and the alarm index that dry-contact
// mappings and log records carry. Both consoles build the same table at start-up.
namespace qvn {

// The group codes, also the group bytes of dry-contact mappings and alarm log records.
enum class AlarmGroup { AC = 1, DC = 2, BATT = 3, ENV = 4, RECT = 5 };

inline constexpr int AlarmGroupCount = 5;
inline constexpr int AlarmSlotCount = 33; // room per group; slots after the last name stay empty

// Every group in the order the trees, the dialogs and the log legend list them.
inline constexpr std::array<AlarmGroup, AlarmGroupCount> AlarmGroups{
    AlarmGroup::AC, AlarmGroup::DC, AlarmGroup::BATT, AlarmGroup::ENV, AlarmGroup::RECT};

// 0 for AC ... 4 for RECT: the index into per-group arrays.
constexpr int AlarmGroupIndex(AlarmGroup group) {
    return int(group) - 1;
}

// A group byte from the controller; nothing for a code that names no group.
constexpr std::optional<AlarmGroup> AlarmGroupFromCode(int code) {
    if (code < int(AlarmGroup::AC) || code > int(AlarmGroup::RECT))
        return std::nullopt;
    return AlarmGroup(code);
}

// Position of the group's last name: every loop over a group runs from 0 to this, bit masks
// 1, 2, 4 ... A value outside the enumeration gives -1, so such a loop runs no turn.
constexpr int AlarmLastIndex(AlarmGroup group) {
    constexpr std::array<int, AlarmGroupCount> last{2, 5, 3, 3, 1};
    const int index = AlarmGroupIndex(group);
    return index >= 0 && index < AlarmGroupCount ? last[size_t(index)] : -1;
}

class AlarmNameTable {
public:
    // The name at a position; empty for an empty slot and for any position or group outside
    // the table, since positions and group bytes come from the controller unchecked.
    QString name(AlarmGroup group, int position) const;
    QString name(int groupCode, int position) const;

private:
    friend AlarmNameTable BuildAlarmNameTable();
    std::array<std::array<QString, AlarmSlotCount>, AlarmGroupCount> names;
};

// Called once by each main window when it is created.
AlarmNameTable BuildAlarmNameTable();

// The short bit name the data log legend gives an alarm ("AC_OV"); empty where the legend has
// none (the rectifier bits) and outside the table.
QString AlarmBitName(AlarmGroup group, int position);

} // namespace qvn
