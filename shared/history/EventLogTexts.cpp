/*
 * Turns the fields of an event log record (channel, category, item, sub-item and a 16-bit value)
 * into display texts by looking codes up in fixed tables. Each lookup scans its table in order and
 * falls back to the code's number, or to a fixed word, when no entry matches. Categories that
 * AlarmGroupFromCode accepts take their item text from the alarm name table. The sub-item text
 * comes from the first row of SubItemRows whose selectors match the category and item. The value
 * is shown raw, as two octets, as nibble digits or as a signed number, depending on the category,
 * item and sub-item.
 */
#include "HistoryTexts.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

// The controller's event codes and their texts. The texts are the controller's own, misspellings
// and trailing blanks included, because operators compare them with its front panel and manuals.
namespace qvn {

namespace {

// One entry of a code table. Codes need not be contiguous, and Lookup returns the first entry with
// a code, so a repeated code would show its first text.
struct CodeText {
    int code;
    const char* text; // UTF-8
};

// Category 31 in CategoryTexts; its items are named by OperateItemTexts. BqlItem and AclItem are
// item codes inside this category, and they also choose sub-item rows and value formats.
constexpr int OperateSet = 31;
constexpr int BqlItem = 29;
constexpr int AclItem = 31;

// A channel not listed here shows as "Etc", not as its number (see EventChannelText).
const CodeText ChannelTexts[] = {
    {1, "RS232"}, {2, "TCP/IP"}, {3, "LCD"}, {4, "UDP"}, {5, "SNMP"}, {6, "USB"},
};

// A category missing here shows as its number through TextOrNumber.
const CodeText CategoryTexts[] = {
    {1, "AC ALARM"},
    {2, "DC ALARM"},
    {3, "BATT ALARM"},
    {4, "ENV ALARM"},
    {5, "RECT ALARM"},
    {6, "BMS ALARM"},
    {21, "Firmware Download"},
    {22, "Device Environment"},
    {23, "LOG History Init"},
    {24, "RECT Info Set"},
    {25, "Digital Input Set"},
    {26, "Dry Contact Set"},
    {27, "Controller Info Set"},
    {28, "Load Fuse Info Set"},
    {29, "Batt Fuse Info Set"},
    {30, "Ac Fuse Info Set"},
    {31, "Operate Set"},
    {32, "Date Time Set"},
    {33, "Slope Set"},
    {60, "Controller Reset"},
    {70, "Watchdog Reset"},
};

// Items of "Operate Set".
const CodeText OperateItemTexts[] = {
    {1, "Charge Mode"},       {2, "FL Volt Set"},
    {3, "IREF Set"},          {4, "EQ MODE Set"},
    {5, "Charge Limit Set"},  {6, "Battery Test Set"},
    {7, "Energy Mode Set"},   {8, "Temp Comp Set"},
    {9, "LVD Set"},           {10, "RESET"},
    {11, "FACTORY Reset"},    {12, "Sound Set"},
    {13, "Battery Capacity"}, {14, "Data Log Period"},
    {15, "Symmetry Status"},  {16, "Battery Mode"},
    {17, "Battery Shunt"},    {18, "Load Shunt"},
    {19, "AC MODE"},          {20, "Rect Over Voltage"},
    {21, "Load Capacity"},    {22, "Temperature Use"},
    {23, "Extend Shelf Set"}, {24, "Rect Auto Report"},
    {25, "Shelf Type Set"},   {28, "Battery String Volt"},
    {29, "BQL Alarm"},        {30, "Alarm Test"},
    {31, "ACL Set"},
};

// The item value of a selector that accepts every item of its categories.
constexpr int AnyItem = -1;

// Categories first..last, with one item of them or any.
struct EventSelector {
    int firstCategory;
    int lastCategory;
    int item = AnyItem;

    // Both bounds are inclusive: Categories(35, 43) matches 35 and 43 and every category between
    // them.
    bool matches(int category, int recordItem) const {
        return category >= firstCategory && category <= lastCategory &&
               (item == AnyItem || item == recordItem);
    }
};

// A selector for one category. With an item given, as in Category(OperateSet, 4), it matches only
// that item of category 31.
constexpr EventSelector Category(int category, int item = AnyItem) {
    return {category, category, item};
}

// The item stays AnyItem, so every item of first..last matches.
constexpr EventSelector Categories(int first, int last) {
    return {first, last};
}

// One sub-item table with the category and item pairs it serves. A row matches when any of its
// selectors matches.
struct SubItemRow {
    std::vector<EventSelector> selectors;
    std::vector<CodeText> texts;
    const char* otherCodes = nullptr; // the text of every code not listed; none: the code's number
};

// Tried in this order; the first row whose selectors match the record's category and item
// names its sub-item.
const std::vector<SubItemRow>& SubItemRows() {
    // A function-local static, so the rows are built once, on the first call, and later calls
    // share them. A row with an empty table and an otherCodes text, such as category 34 item 1,
    // shows "SemaPore" for every sub-item.
    static const std::vector<SubItemRow> rows{
        {{Categories(1, 7)},
         {{1, "Enable"},
          {2, "Hysteresis"},
          {3, "Detect Time Delay"},
          {4, "Limit"},
          {5, "Alarm Level"},
          {6, "Alarm Name"}}},
        {{Category(21)}, {{1, "Download"}, {2, "Stop"}, {3, "Fail"}}},
        {{Category(22)}, {{1, "Ok"}, {2, "Nok"}}},
        {{Category(23)}, {{1, "Alarm Log"}, {2, "Data Log"}, {3, "Event Log"}}},
        {{Category(24)}, {{1, "Unit Stand by"}, {2, "Unit Use/Unuse"}, {3, "Serial Number"}}},
        {{Categories(25, 26), Categories(35, 43), Category(45)},
         {{1, "Name"}, {2, "Use/Unuse"}, {3, "Mode"}, {4, "Map Change"}}},
        {{Category(27)},
         {{1, "Hardware Version"},
          {2, "Install date"},
          {3, "Serial Number"},
          {4, "Password"},
          {5, "Site Name"},
          {6, "Company Name"}}},
        {{Categories(28, 30)}, {{1, "Name"}, {2, "Use/Unuse"}, {3, "Mode"}}},
        {{Category(OperateSet, 4)},
         {{1, "EQ VOLT"},
          {2, "EQ Start Current"},
          {3, "EQ End Current"},
          {4, "EQ Hold Time"},
          {5, "EQ Period"}}},
        {{Category(OperateSet, 6)},
         {{1, "Batt test Volt"},
          {2, "Batt Test Time"},
          {3, "Batt Test Period"},
          {4, "Batt Test Manual Set"},
          {5, "Batt Test Start Month"},
          {6, "Batt Test Start Day"},
          {7, "Batt Test Start Hour"},
          {8, "Batt Test Alarm Clear"},
          {9, "Batt Test Start"},
          {10, "Batt Test End"},
          {11, "Batt Test Stop"},
          {12, "Batt Test Volt Drop"},
          {13, "Batt Test Alarm Stop"}}},
        {{Category(OperateSet, 7)},
         {{1, "Energy Mode "}, {2, "Energy Current"}, {3, "Energy Hold Time"}, {4, "Energy Period"}}},
        {{Category(OperateSet, 8)},
         {{1, "Temp Comp Volt"},
          {2, "Temp Comp Cell"},
          {3, "Temp Comp Low"},
          {4, "Temp Comp High"},
          {5, "Temp Comp Mode"},
          {6, "Temp Comp Center"}}},
        {{Category(OperateSet, 9)}, {{1, "LLVD OFF "}, {2, "BLVD OFF"}}},
        {{Category(OperateSet, 11)},
         {{1, "Control Reset"},
          {3, "구성정보 초기화"},
          {4, "환경정보 초기화"},
          {5, "계측정보 초기화"},
          {6, "경보설정 초기화"},
          {7, "공장 초기화"}}},
        {{Category(OperateSet, 12)}, {{1, "ON/OFF"}}},
        {{Category(OperateSet, 15)}, {{1, "Info Change"}}},
        {{Category(OperateSet, 16), Category(47)}, {{1, "MODE"}}},
        {{Category(OperateSet, 17), Category(OperateSet, 18), Category(49)},
         {{1, "Shunt Select"}, {2, "Shunt Amp"}, {3, "Shunt Volt"}}},
        {{Category(OperateSet, 19)},
         {{1, "1Phase 220V Meas"},
          {2, "1Phase 220V Comm"},
          {3, "3Phase 220V Comm"},
          {4, "3Phase 380V Comm"}}},
        {{Category(OperateSet, 21)}, {{1, "Load Capa"}, {2, "Load Capa Delay"}}},
        {{Category(OperateSet, 22), Category(44), Category(46), Category(48)}, {{1, "Use Change"}}},
        {{Category(OperateSet, 27)}, {{1, "Rect Control"}}},
        {{Category(OperateSet, BqlItem)},
         {{1, "Dischagre"},
          {2, "Battery Current Cnt Set"},
          {3, "AC Recov Cnt Set"},
          {4, "Clear"},
          {5, "BQL Check Hour Set"},
          {6, "BQL Action Set"},
          {11, "Dischagre Alarm"},
          {12, "Battery Current Alarm"},
          {13, "AC Recov Alarm"}}},
        {{Category(OperateSet, 30)}, {{1, "Test Start"}}, "Test End"},
        {{Category(OperateSet, AclItem)},
         {{1, "ACL Enable"},     {2, "ACL IP1 START1"},  {3, "ACL IP1 START2"},  {4, "ACL IP1 END1"},
          {5, "ACL IP1 END2"},   {6, "ACL IP2 START1"},  {7, "ACL IP2 START2"},  {8, "ACL IP2 END1"},
          {9, "ACL IP2 END2"},   {10, "ACL IP3 START1"}, {11, "ACL IP3 START2"}, {12, "ACL IP3 END1"},
          {13, "ACL IP3 END2"},  {14, "ACL IP4 START1"}, {15, "ACL IP4 START2"}, {16, "ACL IP4 END1"},
          {17, "ACL IP4 END2"},  {18, "ACL IP5 START1"}, {19, "ACL IP5 START2"}, {20, "ACL IP5 END1"},
          {21, "ACL IP5 END2"},  {31, "Device ID1"},     {32, "Device ID2"},     {33, "Device ID3"},
          {40, "Ethernet Speed"}}},
        {{Category(33, 1)},
         {{1, "ACR Volt"},
          {2, "ACS Volt"},
          {3, "ACT Volt"},
          {4, "DC Volt"},
          {5, "Battery Volt"},
          {6, "Load Amp"},
          {7, "Battery Amp(+)"},
          {8, "Battery Amp(-)"},
          {9, "Battery Temp1"},
          {10, "Battery Temp2"},
          {11, "Battery1 Cell 1 Volt"},
          {12, "Battery1 Cell 2 Volt"},
          {13, "Battery1 Cell 3 Volt"},
          {14, "Battery1 Cell 4 Volt"},
          {15, "Battery2 Cell 1 Volt"},
          {16, "Battery2 Cell 2 Volt"},
          {17, "Battery2 Cell 3 Volt"},
          {18, "Battery2 Cell 4 Volt"}}},
        {{Category(34, 1)}, {}, "SemaPore"},
        {{Category(34, 2)}, {{1, "TCP Wctchdog Count"}, {2, "Comm Clear"}}},
        {{Category(50)},
         {{1, "DI1"},
          {2, "DI2"},
          {3, "DI3"},
          {4, "DI4"},
          {5, "DI5"},
          {6, "DI6"},
          {7, "DI7"},
          {8, "DI8"},
          {9, "Battery Temp"}}},
        {{Category(51)},
         {{1, "Symm1"},
          {2, "Symm2"},
          {3, "Symm3"},
          {4, "Symm4"},
          {5, "Temp"},
          {6, "Fuse"},
          {7, "Amp Slop"},
          {8, "Amp Offset"}}},
    };
    return rows;
}

// Returns nullopt rather than a default, so each caller picks its own fallback: a number, "Etc" or
// a row's otherCodes. The UTF-8 text is converted again on each call.
std::optional<QString> Lookup(std::span<const CodeText> table, int code) {
    for (const CodeText& entry : table) {
        if (entry.code == code)
            return QString::fromUtf8(entry.text);
    }
    return std::nullopt;
}

// Example: code 5 in CategoryTexts gives "RECT ALARM", and code 99, which is not listed, gives
// "99".
QString TextOrNumber(std::span<const CodeText> table, int code) {
    return Lookup(table, code).value_or(QString::number(code));
}

// The four 4-bit groups from high to low, each in decimal: 0x20A9 -> "20109".
QString NibbleDigits(quint16 value) {
    QString text;
    // Shifts of 12, 8, 4 and 0 take the nibbles from the high end. Each nibble prints as 0 to 15,
    // so any nibble above 9 adds a digit and the text runs from 4 to 8 characters.
    for (int shift = 12; shift >= 0; shift -= 4)
        text += QString::number((value >> shift) & 0xF);
    return text;
}

} // namespace

// Any unlisted channel, 0 and negative codes included, gives "Etc".
QString EventChannelText(int channel) {
    return Lookup(ChannelTexts, channel).value_or(QStringLiteral("Etc"));
}

QString EventCategoryText(int category) {
    return TextOrNumber(CategoryTexts, category);
}

// Alarm categories name the alarm; a fixed set of categories shows "1"; Operate Set names its item
// from OperateItemTexts; any other category shows the item number. The alarm check runs first, so
// a category it accepts never reaches the switch.
QString EventItemText(const AlarmNameTable& names, int category, int item) {
    if (AlarmGroupFromCode(category)) // the alarm categories carry the alarm index as item
        return LogAlarmName(names, category, item);
    switch (category) {
    // For categories 21, 22, 23, 32 and 33 the item shows as "1", whatever the record holds.
    case 21:
    case 22:
    case 23:
    case 32:
    case 33:
        return QStringLiteral("1");
    // Example: category 31 item 6 gives "Battery Test Set", and item 26, not listed, gives "26".
    case OperateSet:
        return TextOrNumber(OperateItemTexts, item);
    default:
        return QString::number(item);
    }
}

// When no row matches, the result is an empty text, which is not the same as a matched row's
// fallback to the number. Example: category 31, item 30 gives "Test Start" for sub-item 1 and
// "Test End" for any other. Category 26 with any item matches Categories(25, 26), so sub-item 4
// gives "Map Change".
QString EventSubItemText(int category, int item, int subItem) {
    for (const SubItemRow& row : SubItemRows()) {
        const bool matches = std::any_of(row.selectors.begin(), row.selectors.end(),
                                         [&](const EventSelector& s) { return s.matches(category, item); });
        if (!matches)
            continue;
        // The row's own table is tried first, then its otherCodes text if it has one, and
        // otherwise the sub-item's number.
        if (const auto text = Lookup(row.texts, subItem))
            return *text;
        return row.otherCodes ? QString::fromUtf8(row.otherCodes) : QString::number(subItem);
    }
    return {};
}

// BQL settings show unsigned. ACL address halves show as two octets, device IDs as nibble digits,
// and other ACL items unsigned. Every other value shows as a signed 16-bit number.
QString EventValueText(int category, int item, int subItem, quint16 value) {
    if (category == OperateSet && item == BqlItem)
        return QString::number(value);
    // Example for sub-items 2 to 21: the value 0x0A01 gives "10.1", the high byte first.
    if (category == OperateSet && item == AclItem) {
        if (subItem >= 2 && subItem <= 21) // one half of an ACL address: two octets
            return QString::number(value >> 8) + QLatin1Char('.') + QString::number(value & 0xFF);
        // Sub-items 31 to 33 are Device ID1 to ID3: 0x20A9 gives "20109".
        if (subItem >= 31 && subItem <= 33)
            return NibbleDigits(value);
        return QString::number(value);
    }
    // Bit 15 set means two's complement: 0xFFFF gives 0x10000 - 65535 = 1, shown as "-1". Unlike
    // SignedWordText, a positive value has no "+".
    if (value & 0x8000)
        return QLatin1Char('-') + QString::number(0x10000 - int(value));
    return QString::number(value);
}

} // namespace qvn
