/*
 * Tests ModbusResponder, which takes a request as unit byte, function and data, with no CRC or TCP
 * header. It returns the reply in the same form, or nothing when it will not answer. The fixture
 * builds the plant image from MakeRunningPlant, a fixed clock, and a HistoryFunction over the
 * generated logs, and the history is wired into the responder when each test starts. ExactReplies
 * compares whole replies for register reads, the controller's own functions 0x64, 0x47 and 0x41,
 * and exception replies. The TEST_F cases check poll blocks, writes, the clock and log clears,
 * each on fresh fixture state.
 */
#include "Hex.h"

#include "console/core/ModbusFrame.h"
#include "tools/controller-sim/HistoryFunction.h"
#include "tools/controller-sim/ModbusResponder.h"
#include "tools/controller-sim/RunningPlant.h"
#include "tools/controller-sim/WordAt.h"

#include "RowName.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using sim::PrintTo;

// 2026-03-07 08:09:10: every clock field differs, so a field out of place shows.
QDateTime FixedClock() {
    // Six clock registers read 0003 0007 0008 0009 000A for month, day, hour, minute and second,
    // so a swapped field shows.
    return QDateTime(QDate(2026, 3, 7), QTime(8, 9, 10));
}

class ModbusResponderTest : public ::testing::Test {
protected:
    // Without setHistory, function 0x41 is answered as unknown; see the test near the end.
    ModbusResponderTest() { responder.setHistory(&history); }

    std::optional<QByteArray> answer(const char* requestHex) { return responder.answer(Hex(requestHex)); }
    // The value of one register as a function 04 reply carries it.
    int readRegister(int reg) {
        const std::optional<QByteArray> reply = responder.answer(qvn::ReadInputPdu(reg, 1));
        // Five bytes: unit, function, byte count and one word.
        EXPECT_TRUE(reply && reply->size() == 5) << "register " << reg;
        return reply && reply->size() == 5 ? WordAt(*reply, 3) : -1;
    }

    // Declaration order is initialisation order: plant and logs must exist before history and
    // responder take them.
    PlantImage plant = MakeRunningPlant();
    HistoryLogs logs = GeneratedHistoryLogs();
    HistoryFunction history{logs};
    ModbusResponder responder{plant, FixedClock};
};

// name labels the row through RowName; request and reply are hex text.
struct ExactCase {
    const char* name;
    const char* request;
    const char* reply;
};

class ExactReplies : public ModbusResponderTest, public ::testing::WithParamInterface<ExactCase> {};

TEST_P(ExactReplies, AnswerIsExactly) {
    // Every row expects an answer, so rows where no reply is expected belong elsewhere.
    const std::optional<QByteArray> reply = answer(GetParam().request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(*reply, Hex(GetParam().reply));
}

// 0xFFF6 is -10 as two's complement. Register 0 is readable, but its neighbours show where each
// block starts and stops.
INSTANTIATE_TEST_SUITE_P(
    Reads, ExactReplies,
    ::testing::Values(
        ExactCase{"ClockFromFixedClock", "01 04 00 01 00 06", "01 04 0C 07 EA 00 03 00 07 00 08 00 09 00 0A"},
        ExactCase{"RegisterZero", "01 04 00 00 00 01", "01 04 02 00 00"},
        ExactCase{"VoltagesAndCurrents", "01 04 00 0A 00 04", "01 04 08 02 1C 02 1A 00 23 00 05"},
        ExactCase{"AlarmWordsAndMasks", "01 04 00 19 00 0A",
                  "01 04 14 00 00 00 00 00 00 00 01 00 00 00 07 00 3F 00 0F 00 0F 00 03"},
        ExactCase{"DryContactsAndLink", "01 04 00 27 00 02", "01 04 04 1F 01 00 3A"},
        ExactCase{"NegativeAsTwosComplement", "01 04 00 3E 00 01", "01 04 02 FF F6"},
        ExactCase{"LastOfBlock0", "01 04 00 5F 00 01", "01 04 02 00 02"},
        ExactCase{"DeviceId", "01 04 10 01 00 04", "01 04 08 00 02 00 97 53 10 24 86"},
        ExactCase{"AclRange1", "01 04 10 06 00 04", "01 04 08 C0 A8 1E 01 C0 A8 1E FE"},
        ExactCase{"DefaultRange3", "01 04 10 22 00 04", "01 04 08 C0 A8 00 00 C0 A8 FF FF"},
        ExactCase{"TcpCounters", "01 04 10 2A 00 03", "01 04 06 00 01 00 03 00 01"},
        ExactCase{"LastOfBlock1", "01 04 10 33 00 01", "01 04 02 00 00"}),
    RowName());

// The length word counts the bytes after it: 0x11 = 17 for controller info, so the reply is 21
// bytes.
INSTANTIATE_TEST_SUITE_P(
    OwnFunctions, ExactReplies,
    ::testing::Values(ExactCase{"ControllerInfo", "01 64 00 02 01 01",
                                "01 64 00 11 01 01 16 19 06 10 03 00 00 00 18 0B 05 07 00 00 2A"},
                      ExactCase{"DryContact1", "01 64 00 03 01 06 01",
                                "01 64 00 14 01 06 01 01 02 09 45 4E 56 20 41 4C 41 52 4D 02 04 04 00 01"},
                      ExactCase{"DryContact2", "01 64 00 03 01 06 02",
                                "01 64 00 14 01 06 02 01 01 07 41 43 20 46 41 49 4C 03 01 01 01 00 01 02"},
                      ExactCase{"DryContact5KoreanName", "01 64 00 03 01 06 05",
                                "01 64 00 11 01 06 05 01 01 06 C1 A4 B7 F9 B1 E2 02 05 05 00 01"},
                      ExactCase{
                          "IpSettings", "01 47 00 01 01",
                          "01 47 00 2C 01 00 1A 2B 3C 4D 5E C0 A8 1E 46 FF FF FF 00 C0 A8 1E 01"
                          " C0 A8 1E 0A 07 C0 A8 1E 0B 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"}),
    RowName());

// The length field counts the bytes between it and the CRC: kind, sub-operation and what follows,
// 28 for an alarm record, 24 for a data record, 16 for an event record. Record 0 is the oldest.
INSTANTIATE_TEST_SUITE_P(
    History, ExactReplies,
    ::testing::Values(
        ExactCase{"AlarmCount", "01 41 00 02 01 01", "01 41 00 04 01 01 01 2C"},
        ExactCase{"DataCount", "01 41 00 02 02 01", "01 41 00 04 02 01 00 F0"},
        ExactCase{"EventCount", "01 41 00 02 03 01", "01 41 00 04 03 01 00 EB"},
        // AC VOLT HIGH comes up on a winter night: 268 V, 54.0 V, 30 A, +1 A, -3 C, -2 C, +2 C.
        ExactCase{"OldestAlarm", "01 41 00 04 01 02 00 00",
                  "01 41 00 1C 01 02 00 00 18 0C 01 03 0C 28"
                  " 01 0C 02 1C 00 1E 00 01 FF FD FF FE 00 02 01 00 01 00"},
        // ... and is back to normal four minutes later.
        ExactCase{"ItsRecovery", "01 41 00 04 01 02 00 01",
                  "01 41 00 1C 01 02 00 01 18 0C 01 03 10 28"
                  " 00 DA 02 1C 00 1F 00 02 FF FE FF FF 00 02 01 00 00 00"},
        ExactCase{"OldestData", "01 41 00 04 02 02 00 00",
                  "01 41 00 18 02 02 00 00 18 0B 14 06 00 00 00 D9 02 1C 00 1E 00 01 00 04 00 05 00 09"},
        // Mains down: 0 V, 49.6 V, the battery discharging at 32 A, below zero.
        ExactCase{"DataDuringMainsFailure", "01 41 00 04 02 02 00 16",
                  "01 41 00 18 02 02 00 16 18 0C 01 06 00 00 00 00 01 F0 00 20 FF E0 FF FE FF FE 00 02"},
        // Over RS232: the enable of AC VOLT HIGH set to 1.
        ExactCase{"OldestEvent", "01 41 00 04 03 02 00 00",
                  "01 41 00 10 03 02 00 00 19 01 05 08 1E 0C 01 01 00 01 00 01"}),
    RowName());

// Exceptions set the top bit of the function (03 to 83, 41 to C1). Code 01 marks an unknown
// function, 02 an address, kind, operation or record out of range, and 03 a wrong length or count.
// A count of 128 is refused, so 127 is the most.
INSTANTIATE_TEST_SUITE_P(
    Exceptions, ExactReplies,
    ::testing::Values(ExactCase{"UnknownFunction", "01 03 00 01 00 01", "01 83 01"},
                      ExactCase{"HistoryKindZero", "01 41 00 02 00 01", "01 C1 02"},
                      ExactCase{"HistoryKindFour", "01 41 00 02 04 01", "01 C1 02"},
                      ExactCase{"HistoryUnknownOperation", "01 41 00 02 01 04", "01 C1 02"},
                      ExactCase{"HistoryRecordPastTheLog", "01 41 00 04 01 02 01 2C", "01 C1 02"},
                      ExactCase{"HistoryRecordFarPastTheLog", "01 41 00 04 03 02 FF FF", "01 C1 02"},
                      ExactCase{"HistoryRecordWithoutNumber", "01 41 00 02 01 02", "01 C1 03"},
                      ExactCase{"HistoryCountWithNumber", "01 41 00 04 01 01 00 00", "01 C1 03"},
                      ExactCase{"HistoryLengthMismatch", "01 41 00 03 01 01", "01 C1 03"},
                      ExactCase{"HistoryKindOnly", "01 41 00 01 01", "01 C1 03"},
                      ExactCase{"RectifierTableUnknownRequest", "01 44 00 01 02", "01 C4 03"},
                      ExactCase{"CountZero", "01 04 00 01 00 00", "01 84 03"},
                      ExactCase{"Count128", "01 04 00 01 00 80", "01 84 03"},
                      ExactCase{"ReadTooShort", "01 04 00 01 00", "01 84 03"},
                      ExactCase{"ReadPastBlock0", "01 04 00 7F 00 02", "01 84 02"},
                      ExactCase{"ReadBetweenBlocks", "01 04 00 80 00 01", "01 84 02"},
                      ExactCase{"ReadBeforeBlock1", "01 04 10 00 00 01", "01 84 02"},
                      ExactCase{"ReadPastBlock1", "01 04 10 33 00 02", "01 84 02"},
                      ExactCase{"WriteOutsideImage", "01 06 20 00 00 01", "01 86 02"},
                      ExactCase{"WriteTooLong", "01 06 00 31 02 1C 00", "01 86 03"},
                      ExactCase{"ConfigLengthMismatch", "01 64 00 05 01 01", "01 E4 03"},
                      ExactCase{"ConfigInfoWithExtraByte", "01 64 00 03 01 01 00", "01 E4 03"},
                      ExactCase{"DryContactZero", "01 64 00 03 01 06 00", "01 E4 02"},
                      ExactCase{"DryContactSix", "01 64 00 03 01 06 06", "01 E4 02"},
                      ExactCase{"ConfigUnknownOperation", "01 64 00 02 01 03", "01 E4 02"},
                      ExactCase{"NetworkUnknownOperation", "01 47 00 01 02", "01 C7 02"},
                      ExactCase{"NetworkLengthMismatch", "01 47 00 02 01", "01 C7 03"}),
    RowName());

// The two blocks the console polls: 127 registers (more than plain Modbus allows) and 51.
struct BlockCase {
    // byteCount is twice the register count: 0x7F registers give 0xFE bytes.
    const char* name;
    const char* request;
    int byteCount;
};

class PollBlocks : public ModbusResponderTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(PollBlocks, ReplyCarriesEveryRegister) {
    const std::optional<QByteArray> reply = answer(GetParam().request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->left(2), Hex("01 04"));
    EXPECT_EQ(quint8(reply->at(2)), GetParam().byteCount);
    EXPECT_EQ(reply->size(), 3 + GetParam().byteCount);
}

INSTANTIATE_TEST_SUITE_P(Console, PollBlocks,
                         ::testing::Values(BlockCase{"Block0", "01 04 00 01 00 7F", 0xFE},
                                           BlockCase{"Block1", "01 04 10 01 00 33", 0x66}),
                         RowName());

TEST_F(ModbusResponderTest, Block0ReplyPutsEachRegisterInItsPlace) {
    const std::optional<QByteArray> reply = answer("01 04 00 01 00 7F");
    ASSERT_TRUE(reply.has_value());
    // Register r is at 3 + 2 * (r - 1) because the read starts at register 1. Register 62 stays
    // the raw word 0xFFF6.
    auto at = [&](int reg) { return WordAt(*reply, 3 + 2 * (reg - 1)); };
    EXPECT_EQ(at(1), 2026);
    EXPECT_EQ(at(6), 10);
    EXPECT_EQ(at(10), 540);
    EXPECT_EQ(at(62), 0xFFF6);
    EXPECT_EQ(at(95), 2);
    EXPECT_EQ(at(127), 0);
}

TEST_F(ModbusResponderTest, WriteIsEchoedAndReadBack) {
    EXPECT_EQ(answer("01 06 00 31 02 1E"), Hex("01 06 00 31 02 1E"));
    EXPECT_EQ(readRegister(0x31), 0x021E);
    // Block 1 registers take writes too.
    EXPECT_EQ(answer("01 06 10 05 00 00"), Hex("01 06 10 05 00 00"));
    EXPECT_EQ(readRegister(0x1005), 0);
}

TEST_F(ModbusResponderTest, RefusedWriteChangesNothing) {
    // The 7-byte write is refused with exception 03, so register 0x31 keeps 540.
    answer("01 06 00 31 02 1E 00");
    EXPECT_EQ(readRegister(0x31), 540);
}

// A clock that moves between requests: 08:09:10 plus 65 s is 08:10:15, so minute and second read
// 0x0A and 0x0F.
TEST_F(ModbusResponderTest, ClockIsReadAtEachRequest) {
    QDateTime now = FixedClock();
    ModbusResponder ticking(plant, [&now] { return now; });
    now = now.addSecs(65);
    EXPECT_EQ(ticking.answer(Hex("01 04 00 05 00 02")), Hex("01 04 04 00 0A 00 0F"));
}

// Each kind's newest record is the last one, and its number is in its first two bytes.
TEST_F(ModbusResponderTest, NewestRecordOfEachKind) {
    struct {
        int kind;
        int count;
        int recordSize;
    } const kinds[] = {{1, 300, 26}, {2, 240, 22}, {3, 235, 14}};
    for (const auto& k : kinds) {
        const std::optional<QByteArray> reply =
            responder.answer(qvn::BlockCommandPdu(1, 0x41, k.kind, 2, k.count - 1));
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->size(), 6 + k.recordSize) << k.kind;
        EXPECT_EQ(WordAt(*reply, 2), 2 + k.recordSize) << k.kind;
        EXPECT_EQ(WordAt(*reply, 6), k.count - 1) << k.kind;
    }
}

// A clear empties its own log only.
TEST_F(ModbusResponderTest, ClearThenCountIsZero) {
    // Clear (operation 3) of the data log answers 1. Its count drops to 0 and record 0 is then out
    // of range, while the alarm and event counts stay 300 and 235.
    EXPECT_EQ(answer("01 41 00 02 02 03"), Hex("01 41 00 03 02 03 01"));
    EXPECT_EQ(answer("01 41 00 02 02 01"), Hex("01 41 00 04 02 01 00 00"));
    EXPECT_EQ(answer("01 41 00 04 02 02 00 00"), Hex("01 C1 02"));
    EXPECT_EQ(answer("01 41 00 02 01 01"), Hex("01 41 00 04 01 01 01 2C"));
    EXPECT_EQ(answer("01 41 00 02 03 01"), Hex("01 41 00 04 03 01 00 EB"));
    // Clearing an empty log is done all the same.
    EXPECT_EQ(answer("01 41 00 02 02 03"), Hex("01 41 00 03 02 03 01"));
}

TEST_F(ModbusResponderTest, RefusedClearKeepsTheLog) {
    // The refused clear answers 2 and leaves 235 (0xEB) events. With the one refusal used, the
    // next clear empties the log.
    history.refuseNextClears(1);
    EXPECT_EQ(answer("01 41 00 02 03 03"), Hex("01 41 00 03 03 03 02"));
    EXPECT_EQ(answer("01 41 00 02 03 01"), Hex("01 41 00 04 03 01 00 EB"));
    EXPECT_EQ(answer("01 41 00 02 03 03"), Hex("01 41 00 03 03 03 01"));
    EXPECT_EQ(answer("01 41 00 02 03 01"), Hex("01 41 00 04 03 01 00 00"));
}

TEST_F(ModbusResponderTest, WithoutHistoriesFunction41IsUnknown) {
    // No setHistory call, so 0x41 is answered with exception 01.
    ModbusResponder bare(plant, FixedClock);
    EXPECT_EQ(bare.answer(Hex("01 41 00 02 01 01")), Hex("01 C1 01"));
}

TEST_F(ModbusResponderTest, OtherUnitsGetNoAnswer) {
    // Units 2 and 0 are not answered, and neither is a request of one byte.
    EXPECT_FALSE(answer("02 04 00 01 00 01").has_value());
    EXPECT_FALSE(answer("00 06 00 31 00 00").has_value());
    EXPECT_FALSE(answer("01").has_value());
    // A write addressed to another controller must not change this one.
    EXPECT_EQ(readRegister(0x31), 540);
}

} // namespace
} // namespace sim
