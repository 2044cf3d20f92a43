#include "Hex.h"

#include "console/core/ModbusFrame.h"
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
    return QDateTime(QDate(2026, 3, 7), QTime(8, 9, 10));
}

class ModbusResponderTest : public ::testing::Test {
protected:
    std::optional<QByteArray> answer(const char* requestHex) { return responder.answer(Hex(requestHex)); }
    // The value of one register as a function 04 reply carries it.
    int readRegister(int reg) {
        const std::optional<QByteArray> reply = responder.answer(qvn::ReadInputPdu(reg, 1));
        EXPECT_TRUE(reply && reply->size() == 5) << "register " << reg;
        return reply && reply->size() == 5 ? WordAt(*reply, 3) : -1;
    }

    PlantImage plant = MakeRunningPlant();
    ModbusResponder responder{plant, FixedClock};
};

struct ExactCase {
    const char* name;
    const char* request;
    const char* reply;
};

class ExactReplies : public ModbusResponderTest, public ::testing::WithParamInterface<ExactCase> {};

TEST_P(ExactReplies, AnswerIsExactly) {
    const std::optional<QByteArray> reply = answer(GetParam().request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(*reply, Hex(GetParam().reply));
}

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

INSTANTIATE_TEST_SUITE_P(
    Exceptions, ExactReplies,
    ::testing::Values(ExactCase{"UnknownFunction", "01 03 00 01 00 01", "01 83 01"},
                      ExactCase{"HistoryNotYet", "01 41 00 02 02 01", "01 C1 01"},
                      ExactCase{"RectifierUnitsNotYet", "01 44 00 01 01", "01 C4 01"},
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
                      ExactCase{"ConfigUnknownOperation", "01 64 00 02 01 02", "01 E4 02"},
                      ExactCase{"NetworkUnknownOperation", "01 47 00 01 02", "01 C7 02"},
                      ExactCase{"NetworkLengthMismatch", "01 47 00 02 01", "01 C7 03"}),
    RowName());

// The two blocks the console polls: 127 registers (more than plain Modbus allows) and 51.
struct BlockCase {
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
    EXPECT_EQ(answer("01 06 10 05 00 00"), Hex("01 06 10 05 00 00"));
    EXPECT_EQ(readRegister(0x1005), 0);
}

TEST_F(ModbusResponderTest, RefusedWriteChangesNothing) {
    answer("01 06 00 31 02 1E 00");
    EXPECT_EQ(readRegister(0x31), 540);
}

TEST_F(ModbusResponderTest, ClockIsReadAtEachRequest) {
    QDateTime now = FixedClock();
    ModbusResponder ticking(plant, [&now] { return now; });
    now = now.addSecs(65);
    EXPECT_EQ(ticking.answer(Hex("01 04 00 05 00 02")), Hex("01 04 04 00 0A 00 0F"));
}

TEST_F(ModbusResponderTest, OtherUnitsGetNoAnswer) {
    EXPECT_FALSE(answer("02 04 00 01 00 01").has_value());
    EXPECT_FALSE(answer("00 06 00 31 00 00").has_value());
    EXPECT_FALSE(answer("01").has_value());
    // A write addressed to another controller must not change this one.
    EXPECT_EQ(readRegister(0x31), 540);
}

} // namespace
} // namespace sim
