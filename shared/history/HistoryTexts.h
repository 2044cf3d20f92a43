#pragma once

#include "shared/alarms/AlarmNames.h"

#include <QString>

// Texts of the coded fields of the controller's log records, as the history grids show them.
// Codes come from the controller unchecked: a code the tables do not know shows as its number,
// so a row still says what happened.
namespace qvn {

// Signed text of a 16-bit word with its sign always written: 0xFFF4 -> "-12", 0 -> "+0".
QString SignedWordText(quint16 word);

// The name of an alarm of a group; the index in decimal where the group's list has no name
// for it. A group byte outside the groups gives empty text.
QString LogAlarmName(const AlarmNameTable& names, int groupCode, int index);

// The text the alarm log appends for a rectifier fault kind (" UV" ...); empty for a kind
// without one.
QString RectFaultText(int faultKind);

// The alarm column of the alarm log: the alarm's name (for the rectifiers with the fault
// kind between " (" and " )"), and " Recov" when the alarm returned to normal (state 0).
QString AlarmLogText(const AlarmNameTable& names, int groupCode, int index, int state, int faultKind);

// Event log columns "Set" ... "Value" of one record.
QString EventChannelText(int channel);
QString EventCategoryText(int category);
QString EventItemText(const AlarmNameTable& names, int category, int item);
QString EventSubItemText(int category, int item, int subItem);
QString EventValueText(int category, int item, int subItem, quint16 value);

} // namespace qvn
