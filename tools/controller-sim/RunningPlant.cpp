#include "RunningPlant.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace sim {

namespace {

struct AlarmMapping {
    quint8 group; // 1 AC, 2 DC, 3 BATT, 4 ENV, 5 RECT
    quint8 index; // 0-based within its group
};

enum ContactUse : quint8 { Used = 1, NotUsed = 2 };
enum ContactType : quint8 { NormalClose = 1, NormalOpen = 2 };

QByteArray DryContactRecord(quint8 number, ContactUse use, ContactType type, const QByteArray& name,
                            std::initializer_list<AlarmMapping> mappings) {
    QByteArray record;
    record.append(char(number)).append(char(use)).append(char(type));
    record.append(char(name.size())).append(name);
    record.append(char(mappings.size()));
    for (const AlarmMapping& m : mappings)
        record.append(char(m.group));
    for (const AlarmMapping& m : mappings)
        record.append(char(m.index));
    return record;
}

QByteArray Octets(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

void SetRegisters(PlantImage& plant, std::initializer_list<std::pair<int, int>> values) {
    for (const auto& [reg, value] : values)
        plant.setValue(reg, quint16(value));
}

void SetBlock0(PlantImage& plant) {
    // Registers 1..6 (the clock) are filled in at each read; the rest stay 0.
    SetRegisters(plant, {
                            {7, 220},     // AcVoltage, V
                            {10, 540},    // DcVoltage, 54.0 V
                            {11, 538},    // BattVoltage, 53.8 V
                            {12, 35},     // LoadCurrent, A
                            {13, 5},      // BattCurrent, A, charging
                            {14, 25},     // BattTemp1, C
                            {15, 26},     // BattTemp2, C
                            {16, 31},     // RackTemp, C
                            {28, 0x0001}, // EnvAlarmWord: one alarm active
                            {30, 0x0007}, // AcAlarmMask
                            {31, 0x003F}, // DcAlarmMask
                            {32, 0x000F}, // BattAlarmMask
                            {33, 0x000F}, // EnvAlarmMask
                            {34, 0x0003}, // RectAlarmMask: two rectifiers
                            {38, 540},    // SetVoltage
                            {39, 0x1F01}, // DryContactUse (all five), DryContactAlarms (contact 1)
                            {40, 0x003A}, // LinkStatus: up, full duplex, 100M, TCP
                            {48, 1},      // ChargeMode: automatic float
                            {49, 540},    // FloatVoltage
                            {50, 560},    // EqualizeVoltage
                            {51, 20},     // EqChargeCurrent
                            {52, 5},      // EqEndCurrent
                            {53, 12},     // EqEndTime
                            {54, 30},     // EqPeriod
                            {55, 10},     // ChargeLimit
                            {56, 1},      // TempCompUse
                            {57, 30},     // TempCompVolt
                            {58, 24},     // TempCompCell
                            {59, 5480},   // TempCompVoltHigh
                            {60, 5400},   // TempCompVoltMid
                            {61, 5320},   // TempCompVoltLow
                            {62, -10},    // TempCompLow1
                            {64, 35},     // TempCompHigh1
                            {65, 45},     // TempCompHigh2
                            {67, 1},      // AlarmSound
                            {68, 2},      // BattCapacity: 100 Ah
                            {69, 3},      // DataLogPeriod: ten minutes
                            {71, 430},    // BlvdOffVoltage
                            {73, 480},    // BattTestVoltage
                            {74, 30},     // BattTestTime
                            {75, 3},      // BattTestPeriod
                            {76, 1},      // BattTestStartMonth
                            {77, 15},     // BattTestStartDay
                            {78, 10},     // BattTestStartHour
                            {80, 264},    // AcVoltHighLimit
                            {81, 176},    // AcVoltLowLimit
                            {82, 580},    // DcVoltHighLimit
                            {83, 480},    // DcVoltLowLimit
                            {84, 460},    // BattVoltLowLimit
                            {85, 45},     // BattHighTemp1Limit
                            {86, 45},     // BattHighTemp2Limit
                            {87, 60},     // RackHighTempLimit
                            {88, 590},    // DcOverVoltProtectLimit
                            {89, 100},    // DcOverCurrentLimit
                            {90, 1},      // DcLowCurrentLimit
                            {91, 20},     // BattStringDevLimit
                            {95, 2},      // BqlCheckHour
                        });
}

// An address range as four registers: start octets 1-2, 3-4, end octets 1-2, 3-4, the first octet
// of each pair in the high byte.
void SetAddressRange(PlantImage& plant, int firstReg, std::array<int, 4> start, std::array<int, 4> end) {
    SetRegisters(plant, {
                            {firstReg, start[0] * 256 + start[1]},
                            {firstReg + 1, start[2] * 256 + start[3]},
                            {firstReg + 2, end[0] * 256 + end[1]},
                            {firstReg + 3, end[2] * 256 + end[3]},
                        });
}

void SetBlock1(PlantImage& plant) {
    SetRegisters(plant, {
                            {0x1001, 2},      // EthernetSpeed: 100M
                            {0x1002, 0x0097}, // DeviceId, BCD: 97 5310 2486
                            {0x1003, 0x5310}, // DeviceId
                            {0x1004, 0x2486}, // DeviceId
                            {0x1005, 1},      // AclEnable
                            {0x102A, 1},      // TcpConnected
                            {0x102B, 3},      // TcpResetCount
                            {0x102C, 1},      // WatchdogCount
                        });
    // Access list range 1.
    SetAddressRange(plant, 0x1006, {192, 168, 30, 1}, {192, 168, 30, 254});
    // The default list: the three private ranges.
    SetAddressRange(plant, 0x101A, {10, 0, 0, 0}, {10, 255, 255, 255});
    SetAddressRange(plant, 0x101E, {172, 16, 0, 0}, {172, 31, 255, 255});
    SetAddressRange(plant, 0x1022, {192, 168, 0, 0}, {192, 168, 255, 255});
}

void SetRecords(PlantImage& plant) {
    plant.setControllerInfoRecord(Octets({22, 25, 6, 16, 3, 0, 0, 0, 24, 11, 5, 7, 0x00, 0x00, 0x2A}));

    plant.setDryContactRecord(1, DryContactRecord(1, Used, NormalOpen, "ENV ALARM", {{4, 0}, {4, 1}}));
    plant.setDryContactRecord(2, DryContactRecord(2, Used, NormalClose, "AC FAIL", {{1, 0}, {1, 1}, {1, 2}}));
    plant.setDryContactRecord(3, DryContactRecord(3, Used, NormalClose, "DC ALARM", {{2, 0}, {2, 1}}));
    plant.setDryContactRecord(4, DryContactRecord(4, Used, NormalOpen, "BATT", {{3, 0}}));
    // "Rectifier" in Korean, code page 949: the console must show it as typed.
    const QByteArray rectifierName = Octets({0xC1, 0xA4, 0xB7, 0xF9, 0xB1, 0xE2});
    plant.setDryContactRecord(5, DryContactRecord(5, Used, NormalClose, rectifierName, {{5, 0}, {5, 1}}));

    const QByteArray noManager = Octets({0, 0, 0, 0, 0});
    plant.setIpSettingsRecord(Octets({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}) // MAC
                              + Octets({192, 168, 30, 70})                 // address
                              + Octets({255, 255, 255, 0})                 // subnet mask
                              + Octets({192, 168, 30, 1})                  // gateway
                              + Octets({192, 168, 30, 10, 0x07})           // manager 1: get, set, trap
                              + Octets({192, 168, 30, 11, 0x01})           // manager 2: get only
                              + noManager + noManager + noManager);
}

} // namespace

PlantImage MakeRunningPlant() {
    PlantImage plant;
    SetBlock0(plant);
    SetBlock1(plant);
    SetRecords(plant);
    return plant;
}

} // namespace sim
