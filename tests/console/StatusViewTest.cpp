/*
 * Tests DecodeStatus, which turns an input register image, a dry-contact table, an operator level
 * and whether the DA label was already visible into a StatusView of texts and visibilities. Each
 * test starts from the fixture's zeroed image and table, writes only the registers it is about
 * with set() and the contact names with name(), then checks fields of the decoded view. Within one
 * test the image is not cleared between loop cases, so each case sets every register its result
 * depends on.
 */
#include "console/core/StatusView.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace qvn {
namespace {

// Levels handed to DecodeStatus; the charge mode test also passes 1 directly, a level between
// these two.
constexpr int UserLevel = 0;
constexpr int SuperLevel = 2;

// A zero block-0 image and empty dry-contact records; each case sets what it is about.
class StatusDecode : public ::testing::Test {
protected:
    // Writes each pair as register number and value; a later pair for the same register overwrites
    // the earlier one.
    void set(std::initializer_list<std::pair<int, int>> registers) {
        for (const auto& [number, value] : registers)
            regs[size_t(number)] = value;
    }
    // Defaults match most cases: the lowest level, with the DA label already visible.
    StatusView decode(int level = UserLevel, bool daWasVisible = true) const {
        return DecodeStatus(regs, contacts, level, daWasVisible);
    }
    // Contact numbers are 1-based. Cell 2 of the row holds the claimed name length and cells from
    // 3 hold the bytes, stopping at the row's end, so a claimed length can exceed what was stored.
    void name(int contact, const QByteArray& bytes) {
        auto& row = contacts[size_t(contact - 1)];
        row[2] = int(bytes.size());
        for (size_t i = 0; i < size_t(bytes.size()) && 3 + i < row.size(); ++i)
            row[3 + i] = quint8(bytes[qsizetype(i)]);
    }

    InputRegisterImage regs{};
    DryContactTable contacts{};
};

// Year 5 gives "5-01-01", so the year is not padded; month 123 and hour 100 show that wider values
// print whole rather than being cut to two digits.
TEST_F(StatusDecode, ClockTextsUseTwoDigitFieldsAndAPlainYear) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* date;
        const char* time;
    };
    for (const Case& c : {Case{2025, 6, 16, 9, 5, 7, "2025-06-16", "09:05:07"},
                          Case{2024, 12, 31, 23, 59, 59, "2024-12-31", "23:59:59"},
                          Case{5, 1, 1, 0, 0, 0, "5-01-01", "00:00:00"},
                          Case{2025, 123, 0, 100, 0, 0, "2025-123-00", "100:00:00"}}) {
        set({{1, c.year}, {2, c.month}, {3, c.day}, {4, c.hour}, {5, c.minute}, {6, c.second}});
        const StatusView view = decode();
        EXPECT_EQ(view.DateText, QByteArray(c.date));
        EXPECT_EQ(view.TimeText, QByteArray(c.time));
        EXPECT_EQ(view.ClockPanelText, QStringLiteral(" Date %1 Time %2").arg(c.date, c.time));
    }
}

// Thirteen values in register order 7, 10 to 16, then 25 to 29. For example 535 reads "53.5 V" in
// tenths, 0xFFFB reads "-5 A" as a signed word, temperatures carry a sign, and 25 to 29 print as
// four hex digits.
TEST_F(StatusDecode, LogValuesInTheirOrder) {
    set({{7, 220},
         {10, 535},
         {11, 0},
         {12, 12},
         {13, 0xFFFB},
         {14, 25},
         {15, 0xFF83},
         {16, 125},
         {25, 0x00AB},
         {26, 0},
         {27, 0xFFFF},
         {28, 0x1000},
         {29, 0x0003}});
    const std::array<QByteArray, StatusLogValueCount> expected{
        "220 V",  "53.5 V", "0.0 V",  "12 A",   "-5 A",   "+25 C", "-125 C",
        "+125 C", "0x00AB", "0x0000", "0xFFFF", "0x1000", "0x0003"};
    EXPECT_EQ(decode().LogValues, expected);
}

TEST_F(StatusDecode, MeasuredValueLabels) {
    set({{7, 230}, {10, 10000}, {12, 75}});
    const StatusView view = decode();
    EXPECT_EQ(view.Label_AC3R, QStringLiteral("AC전압 : 230 V"));
    EXPECT_EQ(view.Lable_DCV, QStringLiteral("DC전압 : 10000 V"));
    EXPECT_EQ(view.Lable_DCA, QStringLiteral("DC전류 : 75 A"));
}

// Register 13 is read as a signed 16-bit word: 0x8000 gives -32768 and 0xFFFF gives -1, and zero
// still carries "+".
TEST_F(StatusDecode, BatteryCurrentIsSignedAlsoAtZeroAndAtTheMostNegativeWord) {
    struct Case {
        int word;
        const char* label;
    };
    for (const Case& c :
         {Case{0, "전류 : +0 A"}, Case{0xFFFB, "전류 : -5 A"}, Case{0x8000, "전류 : -32768 A"},
          Case{0x7FFF, "전류 : +32767 A"}, Case{0xFFFF, "전류 : -1 A"}, Case{125, "전류 : +125 A"}}) {
        set({{13, c.word}});
        EXPECT_EQ(decode().Lable_Batt, QString::fromUtf8(c.label)) << c.word;
    }
}

// Only the two battery sensors read "Open" at magnitude 125; the log keeps the number.
TEST_F(StatusDecode, OpenSensorOnlyOnTheBatteryTemperatureLabels) {
    struct Case {
        int word;
        const char* log;
        const char* bt;
        const char* bt2;
        const char* rt;
    };
    // 0xFF83 is -125 and also reads "Open"; 0xFF82 is -126 and does not, so only magnitude 125
    // counts.
    for (const Case& c :
         {Case{125, "+125 C", "온도1 : Open", "온도2 : Open", "제어내부 온도: +125 C"},
          Case{0xFF83, "-125 C", "온도1 : Open", "온도2 : Open", "제어내부 온도: -125 C"},
          Case{124, "+124 C", "온도1 : +124 C", "온도2 : +124 C", "제어내부 온도: +124 C"},
          Case{0xFF82, "-126 C", "온도1 : -126 C", "온도2 : -126 C", "제어내부 온도: -126 C"},
          Case{0x8000, "-32768 C", "온도1 : -32768 C", "온도2 : -32768 C", "제어내부 온도: -32768 C"}}) {
        set({{14, c.word}, {15, c.word}, {16, c.word}});
        const StatusView view = decode();
        EXPECT_EQ(view.LogValues[5], QByteArray(c.log)) << c.word;
        EXPECT_EQ(view.LogValues[6], QByteArray(c.log)) << c.word;
        EXPECT_EQ(view.LogValues[7], QByteArray(c.log)) << c.word;
        EXPECT_EQ(view.Label_BT.text, QString::fromUtf8(c.bt)) << c.word;
        EXPECT_EQ(view.Label_BT2.text, QString::fromUtf8(c.bt2)) << c.word;
        EXPECT_EQ(view.Label_RT, QString::fromUtf8(c.rt)) << c.word;
    }
}

// In register 33, bit 0x04 shows Label_BT and bit 0x08 shows Label_BT2. 0xFFF3 sets every other
// bit and leaves both hidden.
TEST_F(StatusDecode, TemperatureLabelsFollowTheirSensorAlarmUseBits) {
    struct Case {
        int mask;
        bool bt, bt2;
    };
    for (const Case& c : {Case{0x00, false, false}, Case{0x04, true, false}, Case{0x08, false, true},
                          Case{0x0C, true, true}, Case{0xFFF3, false, false}}) {
        set({{33, c.mask}});
        const StatusView view = decode();
        EXPECT_EQ(view.Label_BT.visible, c.bt) << c.mask;
        EXPECT_EQ(view.Label_BT2.visible, c.bt2) << c.mask;
    }
}

// Up to 1000 the word is tenths, so 1000 gives "100.0 V". From 1001 it is hundredths, so 5480
// gives "54.80 V". The largest word, 65535, shows with no decimal point.
TEST_F(StatusDecode, SetVoltageSwitchesToHundredthsAbove1000) {
    struct Case {
        int word;
        const char* label;
    };
    for (const Case& c : {Case{0, "Output Ref. : 0.0 V"}, Case{535, "Output Ref. : 53.5 V"},
                          Case{1000, "Output Ref. : 100.0 V"}, Case{1001, "Output Ref. : 10.01 V"},
                          Case{5480, "Output Ref. : 54.80 V"}, Case{65535, "Output Ref. : 65535 V"}}) {
        set({{38, c.word}});
        EXPECT_EQ(decode().Label_SetV, QString::fromUtf8(c.label)) << c.word;
    }
}

// Register 37 (charge limit) outranks 72 (test), which outranks the mode in 48; mode numbers 0, 5
// and 7 leave the text empty. The DA label shows under a limit at super level and keeps its
// earlier visibility below it. Every other mode hides it.
TEST_F(StatusDecode, ChargeModeByPriorityAndTheDaLabelWithIt) {
    struct Case {
        const char* what;
        int limit, test, mode, level;
        bool daWasVisible;
        const char* label;
        bool daVisible;
    };
    const Case cases[] = {
        {"limit outranks test and mode", 1, 1, 1, UserLevel, true, "충전모드 : 충전전류제한", true},
        {"limit at super level shows DA", 5, 0, 0, SuperLevel, false, "충전모드 : 충전전류제한", true},
        {"limit below super keeps DA hidden", 1, 0, 0, UserLevel, false, "충전모드 : 충전전류제한", false},
        {"limit below super keeps DA shown", 1, 0, 0, 1, true, "충전모드 : 충전전류제한", true},
        {"test outranks mode and hides DA", 0, 1, 1, SuperLevel, true, "충전모드 : 축전지 방전시험", false},
        {"auto FL", 0, 0, 1, SuperLevel, true, "충전모드 : 자동/FL모드", false},
        {"auto EQ", 0, 0, 2, UserLevel, true, "충전모드 : 자동/EQ모드", false},
        {"manual FL", 0, 0, 3, UserLevel, true, "충전모드 : 수동/FL모드", false},
        {"manual EQ", 0, 0, 4, UserLevel, true, "충전모드 : 수동/EQ모드", false},
        {"BQL", 0, 0, 6, UserLevel, true, "충전모드 : BQL 모드", false},
        {"mode 0 has no text", 0, 0, 0, UserLevel, true, "충전모드 : ", false},
        {"mode 5 has no text", 0, 0, 5, UserLevel, true, "충전모드 : ", false},
        {"mode 7 has no text", 0, 0, 7, UserLevel, true, "충전모드 : ", false},
    };
    for (const Case& c : cases) {
        set({{37, c.limit}, {72, c.test}, {48, c.mode}});
        const StatusView view = decode(c.level, c.daWasVisible);
        EXPECT_EQ(view.Label_ChMode, QString::fromUtf8(c.label)) << c.what;
        EXPECT_EQ(view.Label_DA.visible, c.daVisible) << c.what;
    }
}

// Register 36 supplies the value shown after "DA : ".
TEST_F(StatusDecode, GuestUnderChargeLimitKeepsTheFormsDaLabelWithItsValue) {
    set({{37, 1}, {36, 345}});
    const StatusView view = decode(UserLevel, true);
    EXPECT_TRUE(view.Label_DA.visible);
    EXPECT_EQ(view.Label_DA.text, QStringLiteral("DA : 345"));
}

// Register 40 bit 0x10 is link up, so 0x2F reads "Link Down" even with counters. Bit 0x08 reads
// Full-Duplex. Bit 0x20 appends register 41 as RX from its high byte and TX from its low byte:
// 0x0A05 gives RX:10, TX:5.
TEST_F(StatusDecode, LinkPanelFromStatusAndTcpCounters) {
    struct Case {
        int status, counters;
        const char* panel;
    };
    for (const Case& c :
         {Case{0x0F, 0, " Link Down"}, Case{0x2F, 0x0A05, " Link Down"},
          Case{0x10, 0, " Link Up : Half-Duplex "},
          Case{0x3A, 0x0A05, " Link Up : Full-Duplex 100M, TCP (RX:10,TX:5)"},
          Case{0x17, 0, " Link Up : Half-Duplex 1G"}, Case{0x19, 0, " Link Up : Full-Duplex 10M"},
          Case{0x13, 0, " Link Up : Half-Duplex 100M"},
          Case{0x30, 0xFFFF, " Link Up : Half-Duplex , TCP (RX:255,TX:255)"},
          Case{0x30, 0, " Link Up : Half-Duplex , TCP (RX:0,TX:0)"}}) {
        set({{40, c.status}, {41, c.counters}});
        EXPECT_EQ(decode().LinkPanelText, QString::fromLatin1(c.panel)) << c.status;
    }
}

// In register 39 the high byte's low five bits mark a contact as used and the low byte's matching
// bits mark it in alarm. 0x0301 makes contact 1 an alarm and contact 2 normal; 0x001F has alarm
// bits without use, so every contact is unused. Bits above the fifth, as in 0xE0E0, count for
// nothing.
TEST_F(StatusDecode, DryContactLampsAndLabelsFollowUseAndAlarmBits) {
    struct Expected {
        bool label, alarm, normal;
    };
    struct Case {
        int word;
        std::array<Expected, StatusContactCount> contacts;
    };
    constexpr Expected Alarm{true, true, false}, Normal{true, false, true}, Unused{false, false, false};
    const Case cases[] = {
        {0x0301, {Alarm, Normal, Unused, Unused, Unused}},
        {0x1F1F, {Alarm, Alarm, Alarm, Alarm, Alarm}},
        {0x1F00, {Normal, Normal, Normal, Normal, Normal}},
        {0x001F, {Unused, Unused, Unused, Unused, Unused}},
        {0xE0E0, {Unused, Unused, Unused, Unused, Unused}},
        {0x1010, {Unused, Unused, Unused, Unused, Alarm}},
    };
    for (const Case& c : cases) {
        set({{39, c.word}});
        const StatusView view = decode();
        for (size_t i = 0; i < c.contacts.size(); ++i) {
            EXPECT_EQ(view.Contacts[i].labelVisible, c.contacts[i].label) << c.word << " contact " << i + 1;
            EXPECT_EQ(view.Contacts[i].alarmVisible, c.contacts[i].alarm) << c.word << " contact " << i + 1;
            EXPECT_EQ(view.Contacts[i].normalVisible, c.contacts[i].normal) << c.word << " contact " << i + 1;
        }
    }
}

// Register 39 is zero, so every contact is unused, yet names are still decoded. Contact 3 has no
// row data and reads empty.
TEST_F(StatusDecode, ContactNamesComeFromTheirOwnRowsAlsoWhenUnused) {
    name(1, "Door");
    name(2, "\xB9\xAE"); // one Korean syllable in code page 949
    name(4, QByteArray(200, 'A'));
    name(5, "Fan2");
    set({{39, 0}});
    const StatusView view = decode();
    EXPECT_EQ(view.Contacts[0].name, QStringLiteral("Door"));
    EXPECT_EQ(view.Contacts[1].name, QStringLiteral("문")) << "a Korean name reads as itself";
    EXPECT_EQ(view.Contacts[2].name, QString());
    // A claimed length past the row ends at the row; the next contact's name stays out.
    EXPECT_EQ(view.Contacts[3].name, QString(DryContactTableWidth - 3, QLatin1Char('A')));
    EXPECT_EQ(view.Contacts[4].name, QStringLiteral("Fan2"));
}

// Each count joins a high and a low word as unsigned 32 bits: 1 and 2 give 65538, and 0x8000 high
// stays positive at 2147483648. Hours in register 95 are also shown in seconds: 24 gives 86400 and
// 65535 gives 235926000.
TEST_F(StatusDecode, CountTextsInSixtyFourBits) {
    struct Case {
        const char* what;
        int hours, acHigh, acLow, opHigh, opLow;
        const char* ac;
        const char* op;
    };
    const Case cases[] = {
        {"one day", 24, 1, 2, 0, 7, "AC 복전 후 24시간 (86400) : 65538", "평상시 운용 24시간 (86400) : 7"},
        {"high word 0x8000", 0, 0x8000, 0, 0x8000, 1, "AC 복전 후 0시간 (0) : 2147483648",
         "평상시 운용 0시간 (0) : 2147483649"},
        {"largest", 65535, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFE, "AC 복전 후 65535시간 (235926000) : 4294967295",
         "평상시 운용 65535시간 (235926000) : 4294967294"},
    };
    for (const Case& c : cases) {
        set({{95, c.hours}, {108, c.acHigh}, {109, c.acLow}, {110, c.opHigh}, {111, c.opLow}});
        const StatusView view = decode();
        EXPECT_EQ(view.Label_AcCnt.text, QString::fromUtf8(c.ac)) << c.what;
        EXPECT_EQ(view.Label_OpCnt.text, QString::fromUtf8(c.op)) << c.what;
    }
}

// Minutes in register 74 are shown also in seconds, 30 giving 1800 and 65535 giving 3932100;
// register 97 is the count.
TEST_F(StatusDecode, DischargeTestCountInMinutesAndSeconds) {
    set({{74, 30}, {97, 12}});
    EXPECT_EQ(decode().Label_DchCnt.text, QStringLiteral("방전시험 30분 (1800초) : 12"));
    set({{74, 65535}, {97, 65535}});
    EXPECT_EQ(decode().Label_DchCnt.text, QStringLiteral("방전시험 65535분 (3932100초) : 65535"));
}

// Registers 96, 98 and 100 each show their own label when nonzero, whatever the value, as 2 and
// 0xFFFF show; the counts are held at 5 throughout.
TEST_F(StatusDecode, CountLabelsShowByTheirOwnFlagRegisters) {
    struct Case {
        int discharge, acRecovery, normalOp;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{0, 2, 0}, Case{0, 0, 0xFFFF}, Case{1, 1, 1}}) {
        set({{96, c.discharge}, {98, c.acRecovery}, {100, c.normalOp}, {97, 5}, {99, 5}, {101, 5}});
        const StatusView view = decode();
        EXPECT_EQ(view.Label_DchCnt.visible, c.discharge != 0);
        EXPECT_EQ(view.Label_AcCnt.visible, c.acRecovery != 0);
        EXPECT_EQ(view.Label_OpCnt.visible, c.normalOp != 0);
    }
}

// Any nonzero value in register 102 shows the alarm test banner, including 0xFFFF.
TEST_F(StatusDecode, AlarmTestBannerWhileTheTestIsEnabled) {
    for (const auto& [word, visible] : {std::pair{0, false}, std::pair{1, true}, std::pair{0xFFFF, true}}) {
        set({{102, word}, {101, 1}, {103, 1}});
        EXPECT_EQ(decode().Lab_Alarm_TestVisible, visible) << word;
    }
}

} // namespace
} // namespace qvn
