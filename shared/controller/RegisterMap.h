#pragma once

#include <QtGlobal>

#include <array>

// The controller's registers as the console uses them. Block 0 (input registers 1 to 127) holds
// the clock, measurements, alarm words and operating parameters; block 1 (0x1001 to 0x1033)
// the Ethernet and ACL state. Every register is a 16-bit word, high byte first on the wire,
// held as 0 to 65535; "signed" registers are 16-bit two's complement. Writes use function 06
// on the same numbers.
namespace qvn {

// How a register's integer becomes a quantity.
enum class Scale {
    Whole,           // the integer itself (volts, amperes, degrees C, hours, counts)
    Tenths,          // tenths: 540 is 54.0 V
    Hundredths,      // hundredths: 5480 is 54.80 V
    TenthsMillivolt, // tenths of a millivolt
    HundredthsC,     // hundredths of the battery capacity C: 10 is 0.1 C
    Code,            // an enumeration (see the register's comment)
    Bits,            // a bit field
    HighWord,        // high word of a 32-bit counter (the low word follows)
    LowWord,         // low word of a 32-bit counter
    Command,         // write-only command register
};

struct Register {
    int number;
    Scale scale;
    bool isSigned;
};

// Block 0: index into InputRegs is the register number.
namespace reg {
inline constexpr Register ClockYear{1, Scale::Whole, false};
inline constexpr Register ClockMonth{2, Scale::Whole, false};
inline constexpr Register ClockDay{3, Scale::Whole, false};
inline constexpr Register ClockHour{4, Scale::Whole, false};
inline constexpr Register ClockMinute{5, Scale::Whole, false};
inline constexpr Register ClockSecond{6, Scale::Whole, false};
inline constexpr Register AcVoltage{7, Scale::Whole, false};
inline constexpr Register DcVoltage{10, Scale::Tenths, false};
inline constexpr Register BattVoltage{11, Scale::Tenths, false};
inline constexpr Register LoadCurrent{12, Scale::Whole, false};
inline constexpr Register BattCurrent{13, Scale::Whole, true}; // negative: discharge
inline constexpr Register BattTemp1{14, Scale::Whole, true};   // magnitude 125: sensor open
inline constexpr Register BattTemp2{15, Scale::Whole, true};
inline constexpr Register RackTemp{16, Scale::Whole, true};
inline constexpr Register AcAlarmWord{25, Scale::Bits, false};
inline constexpr Register DcAlarmWord{26, Scale::Bits, false};
inline constexpr Register BattAlarmWord{27, Scale::Bits, false};
inline constexpr Register EnvAlarmWord{28, Scale::Bits, false};
inline constexpr Register RectAlarmWord{29, Scale::Bits, false}; // bit 0 unit 1, bit 1 unit 2
inline constexpr Register AcAlarmMask{30, Scale::Bits, false};
inline constexpr Register DcAlarmMask{31, Scale::Bits, false};
inline constexpr Register BattAlarmMask{32, Scale::Bits, false};
inline constexpr Register EnvAlarmMask{33, Scale::Bits, false};  // bits 2, 3 also show the temperature labels
inline constexpr Register RectAlarmMask{34, Scale::Bits, false}; // bit i also marks unit i + 1 in use
inline constexpr Register DaValue{36, Scale::Whole, false};
inline constexpr Register ChargeLimitActive{37, Scale::Whole, false};
inline constexpr Register SetVoltage{38, Scale::Tenths, false}; // hundredths above 1000: SetVoltageScale()
// Low byte: bit i = dry contact i + 1 in alarm (DryContactAlarms); high byte: in use (DryContactUse).
inline constexpr Register DryContactState{39, Scale::Bits, false};
// Bit 4 up, 3 full duplex, 2 1G, 1 100M, 0 10M, 5 TCP connection present.
inline constexpr Register LinkStatus{40, Scale::Bits, false};
inline constexpr Register TcpCounters{41, Scale::Whole, false}; // high byte received, low byte sent
// Causes: 0x80 UV, 0x40 FF, 0x20 OT, 0x10 OV, 0x04 AF, 0x02 OUT, 0x01 COM.
inline constexpr Register RectFaultWord1{42, Scale::Bits, false};
inline constexpr Register RectFaultWord2{43, Scale::Bits, false};
// 1 auto FL, 2 auto EQ, 3 manual FL, 4 manual EQ, 6 BQL; written 1, 3 or 4.
inline constexpr Register ChargeMode{48, Scale::Code, false};
inline constexpr Register FloatVoltage{49, Scale::Tenths, false};
inline constexpr Register EqualizeVoltage{50, Scale::Tenths, false};
inline constexpr Register EqChargeCurrent{51, Scale::Whole, false};
inline constexpr Register EqEndCurrent{52, Scale::Whole, false};
inline constexpr Register EqEndTime{53, Scale::Whole, false};         // hours
inline constexpr Register EqPeriod{54, Scale::Whole, false};          // days
inline constexpr Register ChargeLimit{55, Scale::HundredthsC, false}; // 0, 5, 10 ... 40
inline constexpr Register TempCompUse{56, Scale::Code, false};        // 0 not used, 1 used
inline constexpr Register TempCompVolt{57, Scale::TenthsMillivolt, false};
inline constexpr Register TempCompCell{58, Scale::Whole, false};
inline constexpr Register TempCompVoltHigh{59, Scale::Hundredths, false};
inline constexpr Register TempCompVoltMid{60, Scale::Hundredths, false};
inline constexpr Register TempCompVoltLow{61, Scale::Hundredths, false};
inline constexpr Register TempCompLow1{62, Scale::Whole, true};
inline constexpr Register TempCompLow2{63, Scale::Whole, true};
inline constexpr Register TempCompHigh1{64, Scale::Whole, true};
inline constexpr Register TempCompHigh2{65, Scale::Whole, true};
// 1 controller reset, 4 configuration reset, 8 environment reset.
inline constexpr Register ControlCommand{66, Scale::Command, false};
inline constexpr Register AlarmSound{67, Scale::Code, false};   // 0 off, 1 on
inline constexpr Register BattCapacity{68, Scale::Code, false}; // BattCapacityAh[code]
// 1 off, 2 one minute, 3 ten minutes, 4 thirty minutes, 5 one hour.
inline constexpr Register DataLogPeriod{69, Scale::Code, false};
inline constexpr Register BlvdOffVoltage{71, Scale::Tenths, false};
// Written with the start code or 2 (stop); non-zero when read: a test runs.
inline constexpr Register BattTestManual{72, Scale::Code, false};
inline constexpr Register BattTestVoltage{73, Scale::Tenths, false};
inline constexpr Register BattTestTime{74, Scale::Whole, false};   // minutes
inline constexpr Register BattTestPeriod{75, Scale::Whole, false}; // 0 off, 1-12 months
inline constexpr Register BattTestStartMonth{76, Scale::Whole, false};
inline constexpr Register BattTestStartDay{77, Scale::Whole, false};
inline constexpr Register BattTestStartHour{78, Scale::Whole, false};
inline constexpr Register BqlAction{79, Scale::Code, false}; // 0 not used, 1 used
inline constexpr Register AcVoltHighLimit{80, Scale::Whole, false};
inline constexpr Register AcVoltLowLimit{81, Scale::Whole, false};
inline constexpr Register DcVoltHighLimit{82, Scale::Tenths, false};
inline constexpr Register DcVoltLowLimit{83, Scale::Tenths, false};
inline constexpr Register BattVoltLowLimit{84, Scale::Tenths, false};
inline constexpr Register BattHighTemp1Limit{85, Scale::Whole, false};
inline constexpr Register BattHighTemp2Limit{86, Scale::Whole, false};
inline constexpr Register RackHighTempLimit{87, Scale::Whole, false};
inline constexpr Register DcOverVoltProtectLimit{88, Scale::Tenths, false};
inline constexpr Register DcOverCurrentLimit{89, Scale::Whole, false};
inline constexpr Register DcLowCurrentLimit{90, Scale::Whole, false};
inline constexpr Register BattStringDevLimit{91, Scale::Tenths, false};
inline constexpr Register BqlAlarmClear{92, Scale::Command, false}; // 1 clears the BQL alarm
inline constexpr Register BqlCheckHour{95, Scale::Whole, false};
inline constexpr Register DischargeCountFlag{96, Scale::Whole, false};
inline constexpr Register BattTestElapsed{97, Scale::Whole, false};
inline constexpr Register AcRecovCountFlag{98, Scale::Whole, false};
inline constexpr Register NormalOpCountFlag{100, Scale::Whole, false};
inline constexpr Register AlarmTestEnable{102, Scale::Whole, false};
// One register per group, AC, DC, BATT, ENV, RECT, bits as in the alarm words.
inline constexpr Register AlarmTestMaskAc{103, Scale::Bits, false};
inline constexpr Register AlarmTestMaskDc{104, Scale::Bits, false};
inline constexpr Register AlarmTestMaskBatt{105, Scale::Bits, false};
inline constexpr Register AlarmTestMaskEnv{106, Scale::Bits, false};
inline constexpr Register AlarmTestMaskRect{107, Scale::Bits, false};
// Seconds = high word x 65536 + low word.
inline constexpr Register BqlAcRecovCountHigh{108, Scale::HighWord, false};
inline constexpr Register BqlAcRecovCountLow{109, Scale::LowWord, false};
inline constexpr Register BqlBattCurrentCountHigh{110, Scale::HighWord, false};
inline constexpr Register BqlBattCurrentCountLow{111, Scale::LowWord, false};
// Calibration slopes, write only: the measured register's number + 105.
inline constexpr int MeasureSlopeOffset = 105;
inline constexpr Register MeasureSlopeAcVoltage{112, Scale::Command, false};
inline constexpr Register MeasureSlopeDcVoltage{115, Scale::Command, false};
inline constexpr Register MeasureSlopeBattVoltage{116, Scale::Command, false};
inline constexpr Register MeasureSlopeLoadCurrent{117, Scale::Command, false};
inline constexpr Register MeasureSlopeBattCurrent{118, Scale::Command, false};
inline constexpr Register MeasureSlopeTemp1{119, Scale::Command, false};
inline constexpr Register MeasureSlopeTemp2{120, Scale::Command, false};
} // namespace reg

// Block 1: index into NetRegs is the register number - 0x1000.
namespace netreg {
inline constexpr int Base = 0x1000;
inline constexpr Register EthernetSpeed{0x1001, Scale::Code, false}; // 0 Auto, 1 10M, 2 100M, 3 1G
// Low byte of the first register, then both bytes of the next two: ten BCD digits.
inline constexpr Register DeviceId1{0x1002, Scale::Bits, false};
inline constexpr Register DeviceId23{0x1003, Scale::Bits, false};
inline constexpr Register DeviceId45{0x1004, Scale::Bits, false};
inline constexpr Register AclEnable{0x1005, Scale::Code, false}; // 0 not used, else used
// Four registers per range: start octets 1,2 / 3,4, end octets 1,2 / 3,4 (first octet high).
inline constexpr int AclRangeFirst = 0x1006;
inline constexpr int AclRangeCount = 5;
inline constexpr int DefaultAclRangeFirst = 0x101A; // read only
inline constexpr int DefaultAclRangeCount = 4;
inline constexpr int RegistersPerRange = 4;
inline constexpr Register TcpConnected{0x102A, Scale::Code, false}; // 0 off, else on
inline constexpr Register TcpResetCount{0x102B, Scale::Whole, false};
inline constexpr Register WatchdogCount{0x102C, Scale::Whole, false};

constexpr int Index(const Register& r) {
    return r.number - Base;
}
} // namespace netreg

// Battery capacity codes 0-4 of register 68.
inline constexpr std::array<int, 5> BattCapacityAh{40, 65, 100, 150, 200};

// A signed register's value: 16-bit two's complement.
constexpr int SignedValue(int word) {
    return (word & 0x8000) ? (word & 0xFFFF) - 0x10000 : (word & 0xFFFF);
}

// A 32-bit counter kept in two registers, high word first. Wider than int: a high word of
// 0x8000 or more does not fit a signed 32-bit product.
constexpr qint64 CombineWords(int high, int low) {
    return qint64(high & 0xFFFF) * 65536 + (low & 0xFFFF);
}

// Register 38 is in tenths of a volt up to 1000 and in hundredths above.
constexpr Scale SetVoltageScale(int word) {
    return word > 1000 ? Scale::Hundredths : Scale::Tenths;
}

} // namespace qvn
