// The simulator's rectifier table (function 0x44) with the control line that fails a unit, and
// its identity write (function 0x64, sub-operation 2).
#include "Hex.h"

#include "tools/controller-sim/ControlInterpreter.h"
#include "tools/controller-sim/FaultPlan.h"
#include "tools/controller-sim/HistoryFunction.h"
#include "tools/controller-sim/ModbusResponder.h"
#include "tools/controller-sim/RunningPlant.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

constexpr int RectAlarmMask = 34;

class UnitRecordsTest : public ::testing::Test {
protected:
    QByteArray answer(const char* requestHex) { return responder.answer(Hex(requestHex)).value_or("none"); }
    QString control(const char* line) { return interpreter.execute(QString::fromLatin1(line)).text; }

    PlantImage plant = MakeRunningPlant();
    ModbusResponder responder{plant};
    FaultPlan faults;
    HistoryLogs logs = GeneratedHistoryLogs();
    HistoryFunction history{logs};
    ControlInterpreter interpreter{faults, plant, history};
};

// Both units running: 54.0 V, 18.0 A and 17.5 A, 31 and 30 C, no flags, firmware 1.2.3.
const char* const RunningTable = "01 44 0019 01"
                                 "01 021C 00B4 001F 0000 010203"
                                 "02 021C 00AF 001E 0000 010203";

TEST_F(UnitRecordsTest, RectifierTableOfTheRunningPlant) {
    EXPECT_EQ(answer("01 44 0001 01"), Hex(RunningTable));
    EXPECT_EQ(plant.value(RectAlarmMask), 3);
}

TEST_F(UnitRecordsTest, ControlLinePutsAUnitInEachState) {
    struct Case {
        const char* line;
        const char* unit2; // unit 2's record afterwards
        int mask;
    };
    const Case cases[] = {
        {"rect 2 comm-fail", "02 021C 0000 001E 0100 010203", 3},
        {"rect 2 fault", "02 021C 0000 001E 0040 010203", 3},
        {"rect 2 unused", "02 021C 0000 001E 0100 010203", 1},
        {"rect 2 ok", "02 021C 00AF 001E 0000 010203", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(control(c.line), QStringLiteral("ok")) << c.line;
        EXPECT_EQ(answer("01 44 0001 01").mid(17), Hex(c.unit2)) << c.line;
        EXPECT_EQ(plant.value(RectAlarmMask), c.mask) << c.line;
    }
    EXPECT_EQ(answer("01 44 0001 01"), Hex(RunningTable));
}

TEST_F(UnitRecordsTest, ControlLinesRefused) {
    for (const char* line :
         {"rect", "rect 3 ok", "rect 0 ok", "rect 1 broken", "rect x ok", "rect 1 ok more"}) {
        EXPECT_TRUE(control(line).startsWith(QStringLiteral("error: "))) << line;
        EXPECT_EQ(answer("01 44 0001 01"), Hex(RunningTable)) << line;
    }
}

TEST_F(UnitRecordsTest, RectifierRequestsOutOfShape) {
    EXPECT_EQ(answer("01 44 0001 02"), Hex("01 C4 03"));
    EXPECT_EQ(answer("01 44 0002 01 01"), Hex("01 C4 03"));
    EXPECT_EQ(answer("01 44 0005 01"), Hex("01 C4 03")) << "length does not fit";
}

// The write keeps the firmware bytes and takes the rest at fixed positions; the LCD password
// bytes after the serial number are ignored.
TEST_F(UnitRecordsTest, IdentityWriteIsStoredAndReadBack) {
    EXPECT_EQ(answer("01 64 000D 0102 0C 000000 19021C 0C 05464E"), Hex("01 64 0003 0102 01"));
    EXPECT_EQ(answer("01 64 0002 0101"), Hex("01 64 0011 0101 16190610 0C000000 19021C 0C05464E"));
    EXPECT_EQ(answer("01 64 0010 0102 03 000000 18051C 07 00002A 414243"), Hex("01 64 0003 0102 01"));
    EXPECT_EQ(answer("01 64 0002 0101"), Hex("01 64 0011 0101 16190610 03000000 18051C 0700002A"));
}

TEST_F(UnitRecordsTest, IdentityWriteRefusedChangesNothing) {
    const QByteArray before = plant.controllerInfoRecord();
    for (const char* request : {"01 64 0002 0102",                            // no record at all
                                "01 64 000C 0102 0C 000000 1902 0C 05464E",   // a date byte left out
                                "01 64 000D 0102 0C 000000 190D1C 0C 05464E", // month 13
                                "01 64 000D 0102 0C 000000 190200 0C 05464E"}) {
        EXPECT_EQ(answer(request), Hex("01 64 0003 0102 02")) << request;
        EXPECT_EQ(plant.controllerInfoRecord(), before) << request;
    }
}

} // namespace
} // namespace sim
