// The 311-byte status reply of the UDP side: every field at its offset, taken from the same plant
// image the Modbus side answers from.
#include "Hex.h"
#include "RowName.h"

#include "tools/controller-sim/RunningPlant.h"
#include "tools/controller-sim/StatusReplyBuilder.h"
#include "tools/controller-sim/WordAt.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using sim::PrintTo;

// 2026-03-07 08:09:10: every clock field differs, so a field out of place shows.
const QDateTime Now(QDate(2026, 3, 7), QTime(8, 9, 10));

class StatusReplyTest : public ::testing::Test {
protected:
    // Built from the fixture's plant at call time, so a test changes plant first and calls reply
    // afterwards. The clock is fixed at Now.
    QByteArray reply() const { return StatusReply(plant, Now); }

    PlantImage plant = MakeRunningPlant();
};

TEST_F(StatusReplyTest, HasItsLengthAndCode) {
    const QByteArray bytes = reply();
    EXPECT_EQ(bytes.size(), 311);
    // The first eight bytes are the fixed header and the reply code.
    EXPECT_EQ(bytes.left(8), Hex("CC CC AA AA 00 42 12 25"));
}

// A register whose word the reply carries unchanged, and where.
struct WordCase {
    const char* name;
    int reg;
    // Byte offset in the reply where WordAt reads the register's word.
    int offset;
};

class CopiedWord : public StatusReplyTest, public ::testing::WithParamInterface<WordCase> {};

// A value no register of the running plant holds: a word taken from the wrong register shows.
TEST_P(CopiedWord, FollowsItsRegister) {
    // 0xA5C3 is above 0x7FFF, so a word read as signed would also fail the comparison.
    constexpr int Marker = 0xA5C3;
    plant.setValue(GetParam().reg, Marker);
    EXPECT_EQ(WordAt(reply(), GetParam().offset), Marker);
}

// Registers 7, 10, 12, 13, 14 and 15 fill consecutive words from offset 21, directly after the
// 12-byte clock that starts at 9.
INSTANTIATE_TEST_SUITE_P(Measurements, CopiedWord,
                         ::testing::Values(WordCase{"AcVoltage", 7, 21}, WordCase{"DcVoltage", 10, 23},
                                           WordCase{"LoadCurrent", 12, 25}, WordCase{"BattCurrent", 13, 27},
                                           WordCase{"BattTemp1", 14, 29}, WordCase{"BattTemp2", 15, 31}),
                         RowName());

// Registers 25 to 34 in order, one word each from 33 to 51, with the masks straight after the
// alarm words.
INSTANTIATE_TEST_SUITE_P(AlarmWordsAndMasks, CopiedWord,
                         ::testing::Values(WordCase{"AcAlarmWord", 25, 33}, WordCase{"DcAlarmWord", 26, 35},
                                           WordCase{"BattAlarmWord", 27, 37},
                                           WordCase{"EnvAlarmWord", 28, 39},
                                           WordCase{"RectAlarmWord", 29, 41}, WordCase{"AcAlarmMask", 30, 43},
                                           WordCase{"DcAlarmMask", 31, 45}, WordCase{"BattAlarmMask", 32, 47},
                                           WordCase{"EnvAlarmMask", 33, 49},
                                           WordCase{"RectAlarmMask", 34, 51}),
                         RowName());

// Offsets 61 to 64 and 69 to 76 sit between these words and hold the dry contacts and rectifier
// units that FieldBytes checks. The fault words at 65 and 67 lie inside the rectifier field.
INSTANTIATE_TEST_SUITE_P(LinkAndRectifiers, CopiedWord,
                         ::testing::Values(WordCase{"LinkStatus", 40, 57}, WordCase{"TcpCounters", 41, 59},
                                           WordCase{"RectFaultWord1", 42, 65},
                                           WordCase{"RectFaultWord2", 43, 67}),
                         RowName());

// Byte order does not follow register order here: SetVoltage, register 38, sits between ChargeMode
// (48) and FloatVoltage (49).
INSTANTIATE_TEST_SUITE_P(
    OperatingAndLimits, CopiedWord,
    ::testing::Values(WordCase{"ChargeMode", 48, 77}, WordCase{"SetVoltage", 38, 79},
                      WordCase{"FloatVoltage", 49, 81}, WordCase{"EqualizeVoltage", 50, 83},
                      WordCase{"ChargeLimit", 55, 85}, WordCase{"TempCompUse", 56, 87},
                      WordCase{"BattCapacity", 68, 89}, WordCase{"AcVoltHighLimit", 80, 91},
                      WordCase{"AcVoltLowLimit", 81, 93}, WordCase{"DcVoltHighLimit", 82, 95},
                      WordCase{"DcVoltLowLimit", 83, 97}, WordCase{"BattHighTemp1Limit", 85, 99},
                      WordCase{"BattHighTemp2Limit", 86, 101}, WordCase{"DcOverVoltProtectLimit", 88, 103},
                      WordCase{"DcOverCurrentLimit", 89, 105}),
    RowName());

// The two device id registers land at 220 and 222, inside the field at 219 that FieldBytes checks
// as a whole.
INSTANTIATE_TEST_SUITE_P(
    CountersAndNetwork, CopiedWord,
    ::testing::Values(WordCase{"BqlAcRecovHigh", 108, 107}, WordCase{"BqlAcRecovLow", 109, 109},
                      WordCase{"BqlBattCurrentHigh", 110, 111}, WordCase{"BqlBattCurrentLow", 111, 113},
                      WordCase{"TcpConnected", 0x102A, 115}, WordCase{"TcpResetCount", 0x102B, 117},
                      WordCase{"WatchdogCount", 0x102C, 119}, WordCase{"AclEnable", 0x1005, 145},
                      WordCase{"AclRange1StartHigh", 0x1006, 147}, WordCase{"AclRange1EndLow", 0x1009, 153},
                      WordCase{"AclRange5EndLow", 0x1019, 185}, WordCase{"DefaultRange1Start", 0x101A, 187},
                      WordCase{"DefaultRange4EndLow", 0x1029, 217},
                      WordCase{"DeviceIdDigits3To6", 0x1003, 220},
                      WordCase{"DeviceIdDigits7To10", 0x1004, 222}),
    RowName());

// These repeat registers the reply already carries earlier, such as masks 30 to 34 again at 225 to
// 233 and charge mode at 235 besides 77, so each copy is checked on its own.
INSTANTIATE_TEST_SUITE_P(
    SettingWords, CopiedWord,
    ::testing::Values(WordCase{"S0AcAlarmMask", 30, 225}, WordCase{"S4RectAlarmMask", 34, 233},
                      WordCase{"S5ChargeMode", 48, 235}, WordCase{"S6FloatVoltage", 49, 237},
                      WordCase{"S7EqualizeVoltage", 50, 239}, WordCase{"S8BattCapacity", 68, 241},
                      WordCase{"S9ChargeLimit", 55, 243}, WordCase{"S14BattTestManual", 72, 253},
                      WordCase{"S15BattTestVoltage", 73, 255}, WordCase{"S16BattTestTime", 74, 257},
                      WordCase{"S31BqlCheckHour", 95, 287}, WordCase{"S32TempCompUse", 56, 289},
                      WordCase{"S33TempCompVolt", 57, 291}, WordCase{"S34TempCompCell", 58, 293},
                      WordCase{"S35TempCompVoltHigh", 59, 295}, WordCase{"S37TempCompVoltLow", 61, 299},
                      WordCase{"S38TempCompLow1", 62, 301}, WordCase{"S39TempCompLow2", 63, 303},
                      WordCase{"S40TempCompHigh1", 64, 305}, WordCase{"S41TempCompHigh2", 65, 307},
                      WordCase{"S42BqlAction", 79, 309}),
    RowName());

// Fields that are not whole registers, as the running plant fills them.
struct BytesCase {
    const char* name;
    int offset;
    const char* bytes;
};

class FieldBytes : public StatusReplyTest, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(FieldBytes, AreExactly) {
    const QByteArray expected = Hex(GetParam().bytes);
    // Compares only as many bytes as the expected text holds, starting at the field's offset.
    EXPECT_EQ(reply().mid(GetParam().offset, expected.size()), expected);
}

// NetAddressBlock holds bytes 6 to 17 of the plant's IP settings record, and MacAddress widens
// each of the record's first six bytes to a word. DeviceIdAndSpeed starts with ten device id
// digits packed two per byte into 219 to 223, and SettingWordsNotRead is the four words between S9
// at 243 and S14 at 253.
INSTANTIATE_TEST_SUITE_P(
    RunningPlant, FieldBytes,
    ::testing::Values(BytesCase{"Clock", 9, "07 EA 00 03 00 07 00 08 00 09 00 0A"},
                      BytesCase{"FirmwareVersion", 53, "16 19 06 10"},
                      // Alarms of the dry contacts only, not the contacts in use (register 39's high byte).
                      BytesCase{"DryContactAlarms", 61, "00 01"},
                      // Both units in use: each shows the DC voltage and half of load plus charge current.
                      BytesCase{"RectifierUnits", 63, "00 03 00 00 00 00 02 1C 00 C8 02 1C 00 C8"},
                      BytesCase{"MacAddress", 121, "00 00 00 1A 00 2B 00 3C 00 4D 00 5E"},
                      BytesCase{"NetAddressBlock", 133, "C0 A8 1E 46 FF FF FF 00 C0 A8 1E 01"},
                      BytesCase{"DeviceIdAndSpeed", 219, "97 53 10 24 86 02"},
                      BytesCase{"SettingWordsNotRead", 245, "00 00 00 00 00 00 00 00"}),
    RowName());

// The rectifier units follow the rectifier mask and what the plant draws.
struct UnitsCase {
    const char* name;
    int rectMask;
    int batteryCurrent;
    const char* units; // bytes 63-64 and 69-76
};

class RectifierUnits : public StatusReplyTest, public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(RectifierUnits, ShareWhatThePlantDraws) {
    // Registers 34 and 13 are the ones the RectAlarmMask and BattCurrent cases copy. The units are
    // computed from them.
    plant.setValue(34, quint16(GetParam().rectMask));
    plant.setValue(13, quint16(GetParam().batteryCurrent));
    const QByteArray bytes = reply();
    // Bytes 65 to 68 are skipped because they carry the rectifier fault words, which are copied
    // from registers 42 and 43 whatever the mask is.
    EXPECT_EQ(bytes.mid(63, 2) + bytes.mid(69, 8), Hex(GetParam().units));
}

// At battery current 5, one unit alone carries 0x0190, which two units would share as 0x00C8 each.
// Current -15 lowers each share to 0x0064, and -40 brings it to zero. Mask 0x1C leaves both low
// bits clear, so neither unit shows.
INSTANTIATE_TEST_SUITE_P(
    Plant, RectifierUnits,
    ::testing::Values(UnitsCase{"OnlyUnit1CarriesAll", 0x01, 5, "00 01 02 1C 01 90 00 00 00 00"},
                      UnitsCase{"OnlyUnit2", 0x02, 5, "00 02 00 00 00 00 02 1C 01 90"},
                      UnitsCase{"DischargingBatteryLightensTheLoad", 0x03, -15,
                                "00 03 02 1C 00 64 02 1C 00 64"},
                      UnitsCase{"BatteryCarriesEverything", 0x03, -40, "00 03 02 1C 00 00 02 1C 00 00"},
                      UnitsCase{"NoUnits", 0x1C, 5, "00 00 00 00 00 00 00 00 00 00"}),
    RowName());

TEST_F(StatusReplyTest, ShortRecordsLeaveZerosInsteadOfShiftingTheFields) {
    // A 2-byte record fills only the first half of the 4-byte firmware field at 53.
    plant.setControllerInfoRecord(Hex("16 19"));
    // Eight bytes: the sixth widens to the MAC word 00 5E at 131, and the last two become the
    // start of the 12-byte address block at 133, whose remaining ten bytes stay zero.
    plant.setIpSettingsRecord(Hex("00 1A 2B 3C 4D 5E C0 A8"));
    const QByteArray bytes = reply();
    ASSERT_EQ(bytes.size(), 311);
    EXPECT_EQ(bytes.mid(53, 4), Hex("16 19 00 00"));
    EXPECT_EQ(bytes.mid(131, 14), Hex("00 5E C0 A8 00 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(WordAt(bytes, 145), 1); // the ACL enable after them is still in place
}

} // namespace
} // namespace sim
