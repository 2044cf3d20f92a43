/*
 * Checks how HistoryRowCells turns raw alarm, measurement and event log records into the texts of
 * one grid row, and what HistoryHeader and HistoryRecordSize give for each kind. The builder
 * helpers lay out a record the way the tests expect it to be read: two leading bytes, six stamp
 * bytes, then the kind's own payload. A measurement record carries seven big-endian 16-bit words,
 * an alarm record adds four bytes, and an event record carries four code bytes and one 16-bit
 * value. Cells runs every record through one shared name table and turns a missing row into a test
 * failure. The tests then pin the formatting of each column, the alarm and event names, the
 * numbers shown for unlisted codes, and the rejection of short records and unknown kinds.
 */
#include "shared/history/HistoryRecords.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <array>

namespace qvn {
namespace {

using Words = std::array<int, 7>; // AC, DC, load current, battery current, two battery temps, rack temp

// Every column of these words has a known text: DC 543 shows as "54.3 V", load 12 as "012 A" and
// battery current 5 as "+5 A". AlarmRecord uses them unless a test passes its own words.
const Words PlainWords{230, 543, 12, 5, 25, 26, 30};

// Builds the 8-byte prefix every record starts with. The stamp bytes read as year after 2000,
// month, day, hour, minute and second, so {25, 6, 16, 9, 5, 0} shows as "2025-06-16" and
// "09:05:00". Each field is cut to one byte, so values above 255 wrap.
QByteArray Stamped(std::array<int, 6> stamp) {
    // The length must be given explicitly, because the literal starts with a zero byte and would
    // otherwise count as empty.
    QByteArray record("\x00\x07", 2); // the two bytes no console reads
    for (int field : stamp)
        record.append(char(field));
    return record;
}

// Appends the seven words high byte first after the prefix, for 8 + 14 = 22 bytes. For example, DC
// 543 becomes 0x02, 0x1F.
QByteArray MeasurementRecord(const Words& words, std::array<int, 6> stamp = {25, 6, 16, 9, 5, 0}) {
    QByteArray record = Stamped(stamp);
    // Only the low 16 bits reach the record. 0xFFF4 is stored as 0xFF, 0xF4, which the signed
    // columns then read as -12.
    for (int word : words)
        record.append(char(word >> 8)).append(char(word & 0xFF));
    return record;
}

// A measurement record with the default stamp, followed by group, index, state and fault-kind
// bytes: 26 bytes in all. The alarm column is built from those four bytes.
QByteArray AlarmRecord(int group, int index, int state, int faultKind, const Words& words = PlainWords) {
    return MeasurementRecord(words)
        .append(char(group))
        .append(char(index))
        .append(char(state))
        .append(char(faultKind));
}

// Prefix, then channel, category, item and sub-item bytes, then the value high byte first: 14
// bytes. The stamp is fixed, so every event row shows the same date and time.
QByteArray EventRecord(int channel, int category, int item, int subItem, int value) {
    return Stamped({25, 6, 16, 9, 5, 0})
        .append(char(channel))
        .append(char(category))
        .append(char(item))
        .append(char(subItem))
        .append(char(value >> 8))
        .append(char(value & 0xFF));
}

// Returns the cells of a record that is expected to be whole. When no row comes back, it logs a
// non-fatal failure and returns an empty list, so value() on it yields empty strings and the
// checks fail by mismatch instead of crashing.
QStringList Cells(int kind, int row, const QByteArray& record) {
    // Static, so the name table is built once and shared by every call of this helper.
    static const AlarmNameTable names = BuildAlarmNameTable();
    const auto cells = HistoryRowCells(kind, row, record, names);
    if (!cells)
        ADD_FAILURE() << "no row for a whole record";
    return cells.value_or(QStringList{});
}

// The first three cells of every kind are the order number, the date and the time. The order
// number is zero-padded to three digits (7 gives "007"), and a four-digit number shows whole (1234
// gives "1234").
TEST(HistoryRecords, OrdDateAndTimeLeadEveryKind) {
    struct Case {
        int kind;
        QByteArray record;
    };
    const Case kinds[] = {{history_kind::Alarm, AlarmRecord(1, 0, 1, 0)},
                          {history_kind::Data, MeasurementRecord(PlainWords)},
                          {history_kind::Event, EventRecord(1, 1, 0, 1, 0)}};
    for (const Case& c : kinds) {
        // Names the kind in any failure, since all three kinds share one check.
        SCOPED_TRACE(c.kind);
        const QStringList cells = Cells(c.kind, 7, c.record);
        EXPECT_EQ(cells.mid(0, 3), (QStringList{"007", "2025-06-16", "09:05:00"}));
    }
    // Tests the boundary stamp: year byte 0 reads as 2000, and 23:59:59 passes through unchanged.
    EXPECT_EQ(
        Cells(history_kind::Data, 1234, MeasurementRecord(PlainWords, {0, 12, 31, 23, 59, 59})).mid(0, 3),
        (QStringList{"1234", "2000-12-31", "23:59:59"}));
}

// Each case changes one measurement word and reads its cell at column 3 + word. AC pads to three
// digits. DC is tenths shown as "dd.d" (57 gives "05.7 V"), except that 0 shows as "  0 V" and
// 1000 as a whole "1000 V". Load current is unsigned with three digits. Battery current and the
// three temperatures are signed 16-bit with an explicit sign (0xFFFF gives "-1", 0x8000 gives
// "-32768").
TEST(HistoryRecords, MeasurementWordsGiveTheirColumnTexts) {
    struct Case {
        int word;
        int value;
        const char* text;
    };
    const Case cases[] = {
        {0, 5, "005 V"},      {0, 230, "230 V"},   {0, 1234, "1234 V"},     {0, 65535, "65535 V"},
        {1, 0, "  0 V"},      {1, 5, "00.5 V"},    {1, 57, "05.7 V"},       {1, 543, "54.3 V"},
        {1, 999, "99.9 V"},   {1, 1000, "1000 V"}, {2, 12, "012 A"},        {2, 0, "000 A"},
        {3, 0xFFF4, "-12 A"}, {3, 0, "+0 A"},      {3, 0x7FFF, "+32767 A"}, {3, 0xFFFF, "-1 A"},
        {4, 125, "+125 C"},   {5, 0xFFFB, "-5 C"}, {6, 0x8000, "-32768 C"}, {6, 30, "+30 C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Words words = PlainWords;
        // Only the word under test changes; the other columns keep PlainWords.
        words[size_t(c.word)] = c.value;
        // Both kinds are checked because an alarm record carries the same seven words at the same
        // offsets as a data record.
        for (int kind : {history_kind::Alarm, history_kind::Data}) {
            const QByteArray record =
                kind == history_kind::Alarm ? AlarmRecord(1, 0, 1, 0, words) : MeasurementRecord(words);
            // value() gives an empty string for a missing column, so a row that is too short fails
            // here without an out-of-range access.
            EXPECT_EQ(Cells(kind, 1, record).value(3 + c.word), QString::fromLatin1(c.text));
        }
    }
}

// A data row is the three leading cells plus seven measurement texts. The alarm row is exactly
// that list plus one alarm cell: group 2, index 1, state 1 names "DC VOLT LOW".
TEST(HistoryRecords, DataLogFillsTenColumnsAndAlarmLogAddsTheAlarm) {
    const QStringList data = Cells(history_kind::Data, 1, MeasurementRecord(PlainWords));
    EXPECT_EQ(data, (QStringList{"001", "2025-06-16", "09:05:00", "230 V", "54.3 V", "012 A", "+5 A", "+25 C",
                                 "+26 C", "+30 C"}));
    EXPECT_EQ(Cells(history_kind::Alarm, 1, AlarmRecord(2, 1, 1, 0)), data + QStringList{"DC VOLT LOW"});
}

// Group bytes 1 to 5 pick an alarm table and the index picks the name. State 0 appends " Recov";
// states 1 and 255 append nothing. Only group 5 adds the fault kind in parentheses, and its
// numbering starts at 1, so index 0 gives "RECT #1". Fault kinds 3, 8 and 255 give empty
// parentheses. An unknown group gives an empty name but still gets " Recov" on state 0. A position
// with no name shows its index number, in group 5 still followed by the fault kind.
TEST(HistoryRecords, AlarmColumnNamesTheAlarmItsCauseAndItsRecovery) {
    struct Case {
        int group;
        int index;
        int state;
        int faultKind;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, 0, 0, "AC VOLT HIGH Recov"},
        {1, 0, 1, 0, "AC VOLT HIGH"},
        {1, 0, 255, 7, "AC VOLT HIGH"}, // the fault kind belongs to the rectifiers only
        {2, 5, 1, 0, "LOAD NFB2 OFF"},
        {3, 3, 0, 0, "BATT QUALITY LOW Recov"},
        {4, 2, 1, 0, "BATT TEMP1 SENSOR"},
        // rectifier fault kinds, the bit numbers of the rectifier fault word
        {5, 0, 1, 7, "RECT #1 FAIL ( UV )"},
        {5, 0, 1, 6, "RECT #1 FAIL ( FF )"},
        {5, 0, 1, 5, "RECT #1 FAIL ( OT )"},
        {5, 0, 1, 4, "RECT #1 FAIL ( OV )"},
        {5, 0, 1, 3, "RECT #1 FAIL ( )"},
        {5, 0, 1, 2, "RECT #1 FAIL ( AF )"},
        {5, 0, 1, 1, "RECT #1 FAIL ( OUT )"},
        {5, 0, 1, 0, "RECT #1 FAIL ( COM )"},
        {5, 1, 1, 8, "RECT #2 FAIL ( )"},
        {5, 1, 1, 255, "RECT #2 FAIL ( )"},
        {5, 1, 0, 4, "RECT #2 FAIL ( OV ) Recov"},
        // group bytes outside the groups
        {0, 0, 0, 0, " Recov"},
        {9, 0, 0, 0, " Recov"},
        {9, 3, 1, 7, ""},
        {255, 0, 1, 0, ""},
        // positions without a name show their number
        {1, 3, 1, 0, "3"},
        {2, 32, 0, 0, "32 Recov"},
        {4, 33, 1, 0, "33"},
        {3, 255, 0, 0, "255 Recov"},
        {5, 2, 0, 5, "2 ( OT ) Recov"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QStringList cells =
            Cells(history_kind::Alarm, 1, AlarmRecord(c.group, c.index, c.state, c.faultKind));
        // The ASSERT ends the test before last() could be called on an empty list. It also makes
        // last() the alarm column.
        ASSERT_EQ(cells.size(), HistoryGridColumns);
        EXPECT_EQ(cells.last(), QString::fromLatin1(c.text));
    }
}

// One event record, plus the five texts expected after the order number, date and time.
struct EventCase {
    int channel;
    int category;
    int item;
    int subItem;
    int value;
    std::array<const char*, 5> texts; // "Set", "Event1", "Event2", "Event3", "Value"
};

// Builds the event record, requires the full event column count, and compares columns 3 onward
// against the expected texts converted from UTF-8, so non-ASCII names compare exactly.
void ExpectEventCells(const EventCase& c) {
    SCOPED_TRACE(testing::Message() << "category " << c.category << " item " << c.item << " sub-item "
                                    << c.subItem);
    QStringList expected;
    for (const char* text : c.texts)
        expected << QString::fromUtf8(text);
    const QStringList cells =
        Cells(history_kind::Event, 1, EventRecord(c.channel, c.category, c.item, c.subItem, c.value));
    ASSERT_EQ(cells.size(), EventGridColumns);
    EXPECT_EQ(cells.mid(3), expected);
}

// The channel byte picks the "Set" text: 0 to 6 are named, while 7 and 255 both give "Etc". For
// alarm categories 1 to 5, the item is named from the same tables as the alarm log, but without a
// fault kind ("RECT #2 FAIL"). The sub-item names a setting field, such as 4 for "Limit".
// Categories 21, 22 and 32 show "1" in these cases even for items 9, 0 and 5. The value is signed
// here, so 0xFFFF under "Date Time Set" gives "-1".
TEST(HistoryRecords, EventChannelsAndCategories) {
    const EventCase cases[] = {
        {0, 1, 0, 4, 264, {"Etc", "AC ALARM", "AC VOLT HIGH", "Limit", "264"}},
        {1, 2, 1, 1, 0, {"RS232", "DC ALARM", "DC VOLT LOW", "Enable", "0"}},
        {2, 3, 3, 2, 0, {"TCP/IP", "BATT ALARM", "BATT QUALITY LOW", "Hysteresis", "0"}},
        {3, 4, 0, 3, 0, {"LCD", "ENV ALARM", "BATT HIGH TEMP1", "Detect Time Delay", "0"}},
        {4, 5, 1, 5, 0, {"UDP", "RECT ALARM", "RECT #2 FAIL", "Alarm Level", "0"}},
        {5, 6, 3, 6, 0, {"SNMP", "BMS ALARM", "3", "Alarm Name", "0"}},
        {6, 21, 9, 1, 0, {"USB", "Firmware Download", "1", "Download", "0"}},
        {7, 22, 0, 2, 0, {"Etc", "Device Environment", "1", "Nok", "0"}},
        {255, 23, 1, 2, 0, {"Etc", "LOG History Init", "1", "Data Log", "0"}},
        {1, 24, 2, 3, 0, {"RS232", "RECT Info Set", "2", "Serial Number", "0"}},
        {1, 25, 4, 4, 0, {"RS232", "Digital Input Set", "4", "Map Change", "0"}},
        {1, 26, 5, 1, 0, {"RS232", "Dry Contact Set", "5", "Name", "0"}},
        {1, 27, 0, 6, 0, {"RS232", "Controller Info Set", "0", "Company Name", "0"}},
        {1, 28, 1, 1, 0, {"RS232", "Load Fuse Info Set", "1", "Name", "0"}},
        {1, 29, 1, 2, 0, {"RS232", "Batt Fuse Info Set", "1", "Use/Unuse", "0"}},
        {1, 30, 1, 3, 0, {"RS232", "Ac Fuse Info Set", "1", "Mode", "0"}},
        {1, 32, 5, 1, 0xFFFF, {"RS232", "Date Time Set", "1", "", "-1"}},
        {1, 33, 1, 18, 0, {"RS232", "Slope Set", "1", "Battery2 Cell 4 Volt", "0"}},
        {1, 60, 7, 1, 0, {"RS232", "Controller Reset", "7", "", "0"}},
        {1, 70, 0, 0, 0, {"RS232", "Watchdog Reset", "0", "", "0"}},
    };
    for (const EventCase& c : cases)
        ExpectEventCells(c);
}

// Under "Operate Set" (category 31), the item names a setting and the value is unsigned: 0xFFFF
// gives "65535" and 0x8000 gives "32768", whereas the alarm limit reads 0x8000 as "-32768". For
// "ACL Set" (item 31), the IP sub-items show the two bytes dotted: 0xC0A8 gives "192.168". The
// device ID sub-items show each 4-bit nibble in decimal: 0x20A9 gives 2, 0, 10, 9, which reads
// "20109".
TEST(HistoryRecords, EventOperateItemsAndValues) {
    const EventCase cases[] = {
        {1, 31, 1, 0, 1, {"RS232", "Operate Set", "Charge Mode", "", "1"}},
        {1, 31, 25, 0, 0, {"RS232", "Operate Set", "Shelf Type Set", "", "0"}},
        {1, 31, 28, 0, 0, {"RS232", "Operate Set", "Battery String Volt", "", "0"}},
        {1, 31, 29, 1, 0xFFFF, {"RS232", "Operate Set", "BQL Alarm", "Dischagre", "65535"}},
        {1, 31, 30, 0, 0, {"RS232", "Operate Set", "Alarm Test", "Test End", "0"}},
        {1, 31, 30, 1, 0, {"RS232", "Operate Set", "Alarm Test", "Test Start", "0"}},
        {1, 31, 31, 2, 0xC0A8, {"RS232", "Operate Set", "ACL Set", "ACL IP1 START1", "192.168"}},
        {1, 31, 31, 21, 0x0001, {"RS232", "Operate Set", "ACL Set", "ACL IP5 END2", "0.1"}},
        {1, 31, 31, 31, 0x0123, {"RS232", "Operate Set", "ACL Set", "Device ID1", "0123"}},
        {1, 31, 31, 33, 0x20A9, {"RS232", "Operate Set", "ACL Set", "Device ID3", "20109"}},
        {1, 31, 31, 1, 0xFFFF, {"RS232", "Operate Set", "ACL Set", "ACL Enable", "65535"}},
        {1, 31, 31, 40, 0x8000, {"RS232", "Operate Set", "ACL Set", "Ethernet Speed", "32768"}},
        {1, 1, 0, 4, 0x8000, {"RS232", "AC ALARM", "AC VOLT HIGH", "Limit", "-32768"}},
        {1, 1, 0, 4, 0x7FFF, {"RS232", "AC ALARM", "AC VOLT HIGH", "Limit", "32767"}},
    };
    for (const EventCase& c : cases)
        ExpectEventCells(c);
}

// One record per row of the sub-item table, in the table's order: the first row whose
// category and item match picks the text.
TEST(HistoryRecords, EventSubItemSelectorRows) {
    // Each case reads column 6, the sub-item text ("Event3"), for one category, item and sub-item.
    struct Case {
        int category;
        int item;
        int subItem;
        const char* text;
    };
    // Categories outside 31, 33 and 34 are matched with item 0. Texts are compared exactly,
    // including trailing spaces and the non-ASCII names. Different categories can share a text, as
    // with "MODE" for category 31 item 16 and for category 47. The last group matches no row and
    // gives an empty cell.
    const Case cases[] = {
        {7, 0, 2, "Hysteresis"},
        {21, 0, 3, "Fail"},
        {22, 0, 1, "Ok"},
        {23, 0, 3, "Event Log"},
        {24, 0, 1, "Unit Stand by"},
        {35, 0, 1, "Name"},
        {43, 0, 4, "Map Change"},
        {45, 0, 2, "Use/Unuse"},
        {27, 0, 5, "Site Name"},
        {30, 0, 3, "Mode"},
        {31, 4, 5, "EQ Period"},
        {31, 6, 13, "Batt Test Alarm Stop"},
        {31, 7, 1, "Energy Mode "},
        {31, 8, 6, "Temp Comp Center"},
        {31, 9, 1, "LLVD OFF "},
        {31, 11, 3, "구성정보 초기화"},
        {31, 11, 7, "공장 초기화"},
        {31, 12, 1, "ON/OFF"},
        {31, 15, 1, "Info Change"},
        {31, 16, 1, "MODE"},
        {47, 0, 1, "MODE"},
        {31, 17, 1, "Shunt Select"},
        {31, 18, 2, "Shunt Amp"},
        {49, 0, 3, "Shunt Volt"},
        {31, 19, 4, "3Phase 380V Comm"},
        {31, 21, 2, "Load Capa Delay"},
        {31, 22, 1, "Use Change"},
        {44, 0, 1, "Use Change"},
        {46, 0, 1, "Use Change"},
        {48, 0, 1, "Use Change"},
        {31, 27, 1, "Rect Control"},
        {31, 29, 13, "AC Recov Alarm"},
        {31, 30, 9, "Test End"},
        {31, 31, 18, "ACL IP5 START1"},
        {33, 1, 7, "Battery Amp(+)"},
        {34, 1, 5, "SemaPore"},
        {34, 2, 1, "TCP Wctchdog Count"},
        {34, 2, 2, "Comm Clear"},
        {50, 0, 9, "Battery Temp"},
        {51, 0, 7, "Amp Slop"},
        // no row matches
        {31, 1, 1, ""},
        {33, 2, 1, ""},
        {34, 3, 1, ""},
        {32, 0, 1, ""},
        {52, 0, 1, ""},
    };
    // Built locally because this test calls HistoryRowCells itself, so it can ASSERT that a row
    // came back before indexing it.
    const AlarmNameTable names = BuildAlarmNameTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "category " << c.category << " item " << c.item << " sub-item " << c.subItem);
        const auto cells =
            HistoryRowCells(history_kind::Event, 1, EventRecord(1, c.category, c.item, c.subItem, 0), names);
        ASSERT_TRUE(cells);
        // Column 6 is the sub-item column of the event header.
        EXPECT_EQ(cells->value(6), QString::fromUtf8(c.text));
    }
}

// Codes the tables do not list show as their numbers, so the row still says what happened.
TEST(HistoryRecords, UnlistedEventCodesShowTheirNumbers) {
    // An unknown category (7, 34, 200) shows its number, yet its sub-item can still match a row
    // ("Hysteresis", "SemaPore"). Operate Set items 0, 26 and 32 show their numbers. For item 11,
    // sub-item 2 has no row and shows "2". ACL sub-item 22 lies past the dotted IP sub-items, so
    // 0x0102 shows as plain "258".
    const EventCase cases[] = {
        {1, 7, 0, 2, 0, {"RS232", "7", "0", "Hysteresis", "0"}},
        {1, 34, 1, 5, 0, {"RS232", "34", "1", "SemaPore", "0"}},
        {1, 200, 3, 1, 0, {"RS232", "200", "3", "", "0"}},
        {1, 31, 0, 0, 0, {"RS232", "Operate Set", "0", "", "0"}},
        {1, 31, 26, 0, 0, {"RS232", "Operate Set", "26", "", "0"}},
        {1, 31, 32, 0, 0, {"RS232", "Operate Set", "32", "", "0"}},
        {1, 1, 3, 7, 0, {"RS232", "AC ALARM", "3", "7", "0"}},
        {1, 5, 33, 0, 0, {"RS232", "RECT ALARM", "33", "0", "0"}},
        {1, 21, 0, 4, 0, {"RS232", "Firmware Download", "1", "4", "0"}},
        {1, 31, 11, 2, 0, {"RS232", "Operate Set", "FACTORY Reset", "2", "0"}},
        {1, 31, 31, 22, 0x0102, {"RS232", "Operate Set", "ACL Set", "22", "258"}},
    };
    for (const EventCase& c : cases)
        ExpectEventCells(c);
}

// A whole record gives a row and trailing bytes are ignored. One byte short, the 8-byte prefix
// alone, or an empty array each give no row. Kinds 0, 4 and 255 give no row even for a full alarm
// record.
TEST(HistoryRecords, ShortRecordsFillNoRow) {
    const AlarmNameTable names = BuildAlarmNameTable();
    const struct {
        int kind;
        QByteArray whole;
    } kinds[] = {{history_kind::Alarm, AlarmRecord(1, 0, 0, 0)},
                 {history_kind::Data, MeasurementRecord(PlainWords)},
                 {history_kind::Event, EventRecord(1, 1, 0, 1, 0)}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // Ties the builders to the reader's sizes (alarm 26, data 22, event 14), so chopped(1) is
        // exactly one byte short.
        ASSERT_EQ(k.whole.size(), HistoryRecordSize(k.kind));
        EXPECT_TRUE(HistoryRowCells(k.kind, 1, k.whole, names));
        EXPECT_TRUE(HistoryRowCells(k.kind, 1, k.whole + QByteArray(4, '\xFF'), names));
        EXPECT_FALSE(HistoryRowCells(k.kind, 1, k.whole.chopped(1), names));
        // Only the stamp prefix, with none of the kind's payload.
        EXPECT_FALSE(HistoryRowCells(k.kind, 1, k.whole.left(8), names));
        EXPECT_FALSE(HistoryRowCells(k.kind, 1, QByteArray(), names));
    }
    for (int kind : {0, 4, 255})
        EXPECT_FALSE(HistoryRowCells(kind, 1, AlarmRecord(1, 0, 0, 0), names)) << kind;
}

// The alarm header is the ten measurement names plus "Alarm", and its size equals
// HistoryGridColumns. The data header stops at ten names. The event header has eight, and an
// unknown kind gives an empty list.
TEST(HistoryRecords, HeaderRows) {
    const QStringList measurements{"Ord",   "DATE",  "TIME",   "AC(V)",  "DC(V)",
                                   "LC(A)", "BC(A)", "BT1(C)", "BT2(C)", "RT(C)"};
    EXPECT_EQ(HistoryHeader(history_kind::Alarm), measurements + QStringList{"Alarm"});
    EXPECT_EQ(HistoryHeader(history_kind::Alarm).size(), HistoryGridColumns);
    EXPECT_EQ(HistoryHeader(history_kind::Data), measurements);
    EXPECT_EQ(HistoryHeader(history_kind::Event),
              (QStringList{"Ord", "DATE", "TIME", "Set", "Event1", "Event2", "Event3", "Value"}));
    EXPECT_EQ(HistoryHeader(history_kind::Event).size(), EventGridColumns);
    EXPECT_TRUE(HistoryHeader(0).isEmpty());
}

} // namespace
} // namespace qvn
