/*
 * Checks fixed rules of the register map: which registers are signed and how a raw word becomes
 * signed, where the set-voltage scale changes, how two words make a wide counter, where
 * calibration slopes sit relative to their measured registers, and that the polled block table and
 * the state's register images agree in size.
 */
#include "console/core/RegisterMap.h"
#include "console/core/MainState.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(RegisterMap, SignedRegistersAreTwosComplement) {
    EXPECT_TRUE(reg::BattCurrent.isSigned);
    EXPECT_TRUE(reg::TempCompLow2.isSigned);
    EXPECT_FALSE(reg::DcVoltage.isSigned);
    // Two's complement on 16 bits: 65531 is 0xFFFB, i.e. -5; 0x8000 is the most negative value and
    // 0x7FFF the largest positive one.
    EXPECT_EQ(SignedValue(65531), -5);
    EXPECT_EQ(SignedValue(0x8000), -32768);
    EXPECT_EQ(SignedValue(0x7FFF), 32767);
    EXPECT_EQ(SignedValue(125), 125);
}

TEST(RegisterMap, SetVoltageSwitchesToHundredthsAbove1000) {
    // 1000 is the largest raw value still read in tenths; 1001 already switches scale.
    EXPECT_EQ(SetVoltageScale(1000), Scale::Tenths);     // 100.0 V
    EXPECT_EQ(SetVoltageScale(1001), Scale::Hundredths); // 10.01 V
    EXPECT_EQ(SetVoltageScale(540), Scale::Tenths);
}

TEST(RegisterMap, CountersCombineHighAndLowWordsWithoutOverflow) {
    EXPECT_EQ(CombineWords(1, 2), 65538);
    // A high word of 0x8000 gives 2^31, past a 32-bit int, and two 0xFFFF words give 2^32 - 1, so
    // the result must be 64-bit.
    EXPECT_EQ(CombineWords(0x8000, 0), 2147483648LL);
    EXPECT_EQ(CombineWords(0xFFFF, 0xFFFF), 4294967295LL);
}

TEST(RegisterMap, CalibrationSlopesSitAtMeasuredRegisterPlus105) {
    EXPECT_EQ(reg::MeasureSlopeAcVoltage.number, reg::AcVoltage.number + reg::MeasureSlopeOffset);
    EXPECT_EQ(reg::MeasureSlopeTemp2.number, reg::BattTemp2.number + reg::MeasureSlopeOffset);
}

// The images hold every polled register, also those nothing reads yet.
TEST(RegisterMap, ImagesCoverBothPolledBlocks) {
    const ReadBlockTable blocks = MakeReadBlocks();
    MainState state;
    // lastIndex is inclusive, so each image holds exactly lastIndex + 1 registers.
    EXPECT_EQ(int(state.InputRegs.size()) - 1, blocks[0].lastIndex);
    EXPECT_EQ(int(state.NetRegs.size()) - 1, blocks[1].lastIndex);
    EXPECT_EQ(netreg::Index(netreg::WatchdogCount), 44);
    EXPECT_EQ(netreg::Index(netreg::EthernetSpeed), 1);
    // The access ranges end exactly where the default ranges begin, with nothing between them.
    EXPECT_EQ(netreg::AclRangeFirst + netreg::AclRangeCount * netreg::RegistersPerRange,
              netreg::DefaultAclRangeFirst);
}

} // namespace
} // namespace qvn
