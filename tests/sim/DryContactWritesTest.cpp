// Function 0x64 sub-operation 7: the console's dry-contact writes stored in the plant and read
// back, refused on request, and records that do not hold together turned away; the alarm-use
// masks the console writes read back as well.
#include "Hex.h"

#include "console/core/ModbusFrame.h"
#include "tools/controller-sim/ControlInterpreter.h"
#include "tools/controller-sim/DryContactWrites.h"
#include "tools/controller-sim/FaultPlan.h"
#include "tools/controller-sim/HistoryFunction.h"
#include "tools/controller-sim/ModbusResponder.h"
#include "tools/controller-sim/RunningPlant.h"
#include "tools/controller-sim/WordAt.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

class DryContactWritesTest : public ::testing::Test {
protected:
    // The same store is attached to the responder, which serves function 0x64 sub-operation 7 from
    // it, and to the interpreter, which takes refuse-contact for it.
    DryContactWritesTest() {
        responder.setDryContactWrites(&writes);
        interpreter.setDryContactWrites(&writes);
    }

    std::optional<QByteArray> answer(const char* requestHex) { return responder.answer(Hex(requestHex)); }
    // Reads contact n back through sub-operation 6. The reply is dereferenced, so the responder
    // must answer.
    QByteArray readContact(int n) { return *responder.answer(qvn::CommandPdu(0x64, 1, 6, n)); }
    // The register value is the word after the 3-byte address, function and count header.
    int readRegister(int reg) { return WordAt(*responder.answer(qvn::ReadInputPdu(reg, 1)), 3); }

    PlantImage plant = MakeRunningPlant();
    HistoryLogs logs = GeneratedHistoryLogs();
    HistoryFunction history{logs};
    DryContactWrites writes{plant};
    ModbusResponder responder{plant};
    FaultPlan faults;
    ControlInterpreter interpreter{faults, plant, history};
};

TEST_F(DryContactWritesTest, StoredRecordIsReadBackAndItsUseBitFollows) {
    // Contact 3, normal close, "PUMP", AC alarm 0 and ENV alarm 2.
    EXPECT_EQ(answer("01 64 00 0F 01 07 03 01 01 04 50 55 4D 50 02 01 04 00 02"),
              Hex("01 64 00 04 01 07 03 01"));
    // The record reads back byte for byte as written, with sub-operation 6 in place of 7.
    EXPECT_EQ(readContact(3), Hex("01 64 00 0F 01 06 03 01 01 04 50 55 4D 50 02 01 04 00 02"));
    // Register 39 carries the contacts' use bits; with contact 3 stored in use it reads 0x1F01.
    EXPECT_EQ(readRegister(39), 0x1F01);

    // Contact 2 out of use, no alarm mapped: its use bit goes, the others stay.
    EXPECT_EQ(answer("01 64 00 09 01 07 02 02 01 02 41 42 00"), Hex("01 64 00 04 01 07 02 01"));
    EXPECT_EQ(readContact(2), Hex("01 64 00 09 01 06 02 02 01 02 41 42 00"));
    // Taking contact 2 out of use clears 0x0200 from register 39 (0x1F01 to 0x1D01). Putting it
    // back in use sets that bit again.
    EXPECT_EQ(readRegister(39), 0x1D01);
    EXPECT_EQ(answer("01 64 00 09 01 07 02 01 02 02 41 42 00"), Hex("01 64 00 04 01 07 02 01"));
    EXPECT_EQ(readRegister(39), 0x1F01);
}

TEST_F(DryContactWritesTest, RefusalsLeaveTheContactAsItWas) {
    const QByteArray before = readContact(4);
    EXPECT_EQ(interpreter.execute(QStringLiteral("refuse-contact 1")).text, QStringLiteral("ok"));
    // A refused write is answered with a last byte of 02 instead of 01, and neither the record nor
    // register 39 changes.
    EXPECT_EQ(answer("01 64 00 09 01 07 04 02 01 02 41 42 00"), Hex("01 64 00 04 01 07 04 02"));
    EXPECT_EQ(readContact(4), before);
    EXPECT_EQ(readRegister(39), 0x1F01);
    // One refusal asked, one used: the next write is stored.
    EXPECT_EQ(answer("01 64 00 09 01 07 04 02 01 02 41 42 00"), Hex("01 64 00 04 01 07 04 01"));

    EXPECT_EQ(interpreter.execute(QStringLiteral("refuse-contact 2")).text, QStringLiteral("ok"));
    // refuse-contact 0 replaces the pending count of 2, so the write after it is stored.
    EXPECT_EQ(interpreter.execute(QStringLiteral("refuse-contact 0")).text, QStringLiteral("ok"));
    EXPECT_EQ(answer("01 64 00 09 01 07 04 01 01 02 41 42 00"), Hex("01 64 00 04 01 07 04 01"));
    EXPECT_TRUE(interpreter.execute(QStringLiteral("refuse-contact")).text.startsWith("error"));
}

TEST_F(DryContactWritesTest, RecordsThatDoNotHoldTogetherAreTurnedAway) {
    struct Case {
        const char* what;
        const char* request;
        const char* reply;
    };
    const Case cases[] = {
        {"name shorter than NameLen", "01 64 00 08 01 07 02 01 02 03 41 42 00", "01 E4 03"},
        {"mapping shorter than MapCount", "01 64 00 0A 01 07 02 01 02 02 41 42 01 01", "01 E4 03"},
        {"bytes after the record", "01 64 00 0A 01 07 02 01 02 02 41 42 00 00", "01 E4 03"},
        {"use byte 3", "01 64 00 09 01 07 02 03 01 02 41 42 00", "01 E4 03"},
        {"contact type 0", "01 64 00 09 01 07 02 01 00 02 41 42 00", "01 E4 03"},
        {"contact 6", "01 64 00 09 01 07 06 01 01 02 41 42 00", "01 E4 02"},
        {"contact 0", "01 64 00 09 01 07 00 01 01 02 41 42 00", "01 E4 02"},
        {"no record", "01 64 00 02 01 07", "01 E4 03"},
    };
    // E4 is 0x64 with the Modbus exception bit set. Malformed records get exception 03, while
    // contacts 0 and 6 get 02.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(answer(c.request), Hex(c.reply));
    }
    // After all the rejected writes, contact 2 still holds its starting record.
    EXPECT_EQ(readContact(2), Hex("01 64 00 14 01 06 02 01 01 07 41 43 20 46 41 49 4C 03 01 01 01 00 01 02"));
}

TEST_F(DryContactWritesTest, WithoutTheStoreTheWriteAndItsCommandAreUnknown) {
    // With no store attached, the responder answers the same write with exception 02, and an
    // interpreter without it calls refuse-contact unknown.
    ModbusResponder bare{plant};
    EXPECT_EQ(bare.answer(Hex("01 64 00 09 01 07 02 01 02 02 41 42 00")), Hex("01 E4 02"));
    ControlInterpreter plain{faults, plant, history};
    EXPECT_TRUE(plain.execute(QStringLiteral("refuse-contact 1")).text.startsWith("error: unknown"));
}

// The console writes all five alarm-use masks, register 34 first; each is read back as written.
TEST_F(DryContactWritesTest, AlarmMasksAreReadBackAsWritten) {
    // Registers 34 down to 30 get 5 down to 1, so each value tells its register; each write must
    // come back as its echo.
    for (int reg = 34; reg >= 30; --reg) {
        const QByteArray write = qvn::WriteSinglePdu(reg, reg - 29);
        EXPECT_EQ(responder.answer(write), write);
    }
    for (int reg = 30; reg <= 34; ++reg)
        EXPECT_EQ(readRegister(reg), reg - 29) << reg;
}

} // namespace
} // namespace sim
