/*
 * Checks the alarm name table from BuildAlarmNameTable against a fixed list of names for each
 * group and bit position, together with the legend bit names from AlarmBitName and each group's
 * last index. A lookup must give the same text whether the group is passed as the enum or as its
 * int code. Positions past a group's last index, positions outside the slots, and group codes that
 * name no group all give empty text. Controller group codes 1 and 5 map to AC and RECT, while 0
 * and 6 map to no group.
 */
#include "shared/alarms/AlarmNames.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <climits>

namespace qvn {
namespace {

// One expected entry; bitName is empty for the RECT entries, which have no legend bit name.
struct NamedPosition {
    AlarmGroup group;
    int position;
    const char* name;
    const char* bitName;
};

// Every name of the table, in bit order; the rectifier names are numbered at start-up and have
// no legend bit name.
const NamedPosition EveryName[] = {
    {AlarmGroup::AC, 0, "AC VOLT HIGH", "AC_OV"},
    {AlarmGroup::AC, 1, "AC VOLT LOW", "AC_UV"},
    {AlarmGroup::AC, 2, "AC NFB OFF", "AC_NFB_OFF"},
    {AlarmGroup::DC, 0, "DC VOLT HIGH", "DC_OV"},
    {AlarmGroup::DC, 1, "DC VOLT LOW", "DC_UV"},
    {AlarmGroup::DC, 2, "DC OVER CURRENT", "DC_OC"},
    {AlarmGroup::DC, 3, "DC OVER VOLT PROTECT", "DC_OVP"},
    {AlarmGroup::DC, 4, "LOAD NFB1 OFF", "LOAD_NFB1_OFF"},
    {AlarmGroup::DC, 5, "LOAD NFB2 OFF", "LOAD_NFB2_OFF"},
    {AlarmGroup::BATT, 0, "BATT LOW VOLT", "BATT_LOW_VOLT"},
    {AlarmGroup::BATT, 1, "BLVD OPEN", "BLVD_OPEN"},
    {AlarmGroup::BATT, 2, "BATT NFB OPEN", "BATT_NFB_OFF"},
    {AlarmGroup::BATT, 3, "BATT QUALITY LOW", "BATT_QUALITY_LOW"},
    {AlarmGroup::ENV, 0, "BATT HIGH TEMP1", "BATT1_OT"},
    {AlarmGroup::ENV, 1, "BATT HIGH TEMP2", "BATT2_OT"},
    {AlarmGroup::ENV, 2, "BATT TEMP1 SENSOR", "BATT1_SENSOR"},
    {AlarmGroup::ENV, 3, "BATT TEMP2 SENSOR", "BATT2_SENSOR"},
    {AlarmGroup::RECT, 0, "RECT #1 FAIL", ""},
    {AlarmGroup::RECT, 1, "RECT #2 FAIL", ""},
};

// Each entry is checked three ways: the name by enum, the name by int group code, and the bit
// name.
TEST(AlarmNameTable, NamesEveryPositionUpToTheLastIndex) {
    const AlarmNameTable table = BuildAlarmNameTable();
    for (const NamedPosition& entry : EveryName) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(table.name(entry.group, entry.position), QString::fromLatin1(entry.name));
        EXPECT_EQ(table.name(int(entry.group), entry.position), QString::fromLatin1(entry.name));
        EXPECT_EQ(AlarmBitName(entry.group, entry.position), QString::fromLatin1(entry.bitName));
    }
}

// For each group, positions 0 to last have names and the rest, up to AlarmSlotCount, are empty: AC
// has last index 2, so AC positions 3 and up are empty.
TEST(AlarmNameTable, LastIndexEndsEachListAndTheSlotsAfterItStayEmpty) {
    const AlarmNameTable table = BuildAlarmNameTable();
    const std::pair<AlarmGroup, int> lastIndexes[] = {{AlarmGroup::AC, 2},
                                                      {AlarmGroup::DC, 5},
                                                      {AlarmGroup::BATT, 3},
                                                      {AlarmGroup::ENV, 3},
                                                      {AlarmGroup::RECT, 1}};
    for (const auto& [group, last] : lastIndexes) {
        SCOPED_TRACE(int(group));
        EXPECT_EQ(AlarmLastIndex(group), last);
        for (int position = 0; position < AlarmSlotCount; ++position)
            EXPECT_EQ(table.name(group, position).isEmpty(), position > last) << "position " << position;
    }
}

TEST(AlarmNameTable, PositionsAndGroupsOutsideTheTableGiveEmptyText) {
    const AlarmNameTable table = BuildAlarmNameTable();
    // Bad positions (negative, AlarmSlotCount itself, 255, both int extremes) paired with real
    // groups, then group codes 0, 6, -1 and 255, none of which is a group.
    const std::pair<int, int> outside[] = {
        {int(AlarmGroup::AC), -1},
        {int(AlarmGroup::DC), AlarmSlotCount},
        {int(AlarmGroup::RECT), 255},
        {int(AlarmGroup::ENV), INT_MIN},
        {int(AlarmGroup::BATT), INT_MAX},
        {0, 0},
        {6, 0},
        {-1, 1},
        {255, 2},
    };
    for (const auto& [groupCode, position] : outside) {
        SCOPED_TRACE(testing::Message() << "group " << groupCode << " position " << position);
        EXPECT_EQ(table.name(groupCode, position), QString());
        EXPECT_EQ(table.name(AlarmGroup(groupCode), position), QString());
        EXPECT_EQ(AlarmBitName(AlarmGroup(groupCode), position), QString());
    }
    // An unknown group has last index -1, so a loop from 0 to the last index runs no times for it.
    EXPECT_EQ(AlarmLastIndex(AlarmGroup(0)), -1);
    EXPECT_EQ(AlarmLastIndex(AlarmGroup(6)), -1);
}

TEST(AlarmNameTable, GroupCodesOfTheControllerMapToGroups) {
    EXPECT_EQ(AlarmGroupFromCode(1), AlarmGroup::AC);
    EXPECT_EQ(AlarmGroupFromCode(5), AlarmGroup::RECT);
    EXPECT_EQ(AlarmGroupFromCode(0), std::nullopt);
    EXPECT_EQ(AlarmGroupFromCode(6), std::nullopt);
}

} // namespace
} // namespace qvn
