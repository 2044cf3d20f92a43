// The UDP side's answers, datagram in and datagram out: setting frames acknowledged and applied,
// the alarm log, and everything the controller leaves unanswered.
#include "Hex.h"
#include "RowName.h"

#include "tools/controller-sim/RunningPlant.h"
#include "tools/controller-sim/StatusReplyBuilder.h"
#include "tools/controller-sim/UdpResponder.h"
#include "tools/controller-sim/WordAt.h"

#include <QSet>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace sim {
namespace {

using sim::PrintTo;

// One fixed clock for the responder and for StatusReply, so replies can be compared byte for byte.
const QDateTime Now(QDate(2026, 3, 7), QTime(8, 9, 10));

// The magic, the code ("00 98 12 34"), then the payload.
QByteArray Frame(const char* code, const QByteArray& payload = {}) {
    return Hex("CC CC AA AA") + Hex(code) + payload;
}

QByteArray Zeros(int count) {
    return QByteArray(count, '\0');
}

// Two entries whose every field differs, so a field out of place shows.
AlarmLog TwoEntryLog() {
    // The seven values reappear in a record as big-endian words, 0xFFF4 as FF F4. The second
    // entry's trailing 7 becomes its record's last byte, where the first entry's record has 0.
    AlarmLogEntry first{
        QDateTime(QDate(2025, 6, 16), QTime(9, 5, 0)), {230, 543, 12, 0xFFF4, 25, 26, 0x8000}, 1, 0, false};
    AlarmLogEntry second{
        QDateTime(QDate(2024, 12, 31), QTime(23, 58, 59)), {1, 2, 3, 4, 5, 6, 7}, 5, 1, true, 7};
    return AlarmLog({first, second});
}

class UdpResponderTest : public ::testing::Test {
protected:
    // Holds the responder's reply, or nothing when the datagram goes unanswered.
    std::optional<QByteArray> answer(const QByteArray& datagram) { return responder.answer(datagram); }

    PlantImage plant = MakeRunningPlant();
    // The responder changes the fixture's plant, so each test reads the effect of a setting from
    // plant afterwards. Its clock returns Now.
    UdpResponder responder{plant, TwoEntryLog(), [] { return Now; }};
};

TEST_F(UdpResponderTest, StatusRequestGetsTheStatusOfThePlant) {
    plant.setValue(10, 545);
    // The status payload is exactly four bytes. The reply then equals StatusReply at Now,
    // including register 10 as set just before.
    const std::optional<QByteArray> reply = answer(Frame("00 42 12 53", Hex("00 07 00 00")));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(*reply, StatusReply(plant, Now));
    EXPECT_EQ(WordAt(*reply, 23), 545);
}

// A setting frame, its acknowledgement, and the registers it leaves (changed or, where the frame
// does not name them, as they were).
struct SettingCase {
    const char* name;
    QByteArray frame;
    const char* ack;
    // Pairs of register and value expected after the frame. Registers listed unchanged show that
    // nothing else was written.
    std::vector<std::pair<int, int>> registers;
};

class SettingFrame : public UdpResponderTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingFrame, IsAcknowledgedAndApplied) {
    const SettingCase& c = GetParam();
    EXPECT_EQ(answer(c.frame), Hex(c.ack));
    for (const auto& [reg, value] : c.registers)
        EXPECT_EQ(plant.value(reg), value) << "register " << reg;
}

// Item n of the operating frame carries 0x0100 + n, so each lands in a register of its own.
QByteArray EveryOperatingItem() {
    // 0xFFFF names all sixteen items, and each item is a big-endian word, so the payload is 2 + 16
    // × 2 = 34 bytes.
    QByteArray payload = Hex("FF FF");
    for (int item = 0; item < 16; ++item)
        payload += Hex("01") + QByteArray(1, char(item));
    return payload;
}

// The five mask words go in order to registers 30 to 34.
INSTANTIATE_TEST_SUITE_P(AlarmMasks, SettingFrame,
                         ::testing::Values(SettingCase{
                             "AllFiveMasks",
                             Frame("00 98 12 34", Hex("00 05 00 3F 00 00 00 0C 00 03")),
                             "CC CC AA AA 00 98 12 11",
                             {{30, 0x05}, {31, 0x3F}, {32, 0x00}, {33, 0x0C}, {34, 0x03}}}),
                         RowName());

// The first word picks items by bit. 0x0002 names only item 1, so register 49 takes 0x021F = 543
// while 48 and 50 keep 1 and 560. 0x0011 names items 0 and 4, which are registers 48 and 55.
// 0x6000 names items 13 and 14, which are registers 63 and 64.
INSTANTIATE_TEST_SUITE_P(
    Operating, SettingFrame,
    ::testing::Values(
        SettingCase{"FloatVoltageOnly",
                    Frame("00 98 56 78", Hex("00 02 00 00 02 1F") + Zeros(28)),
                    "CC CC AA AA 00 98 56 11",
                    {{49, 543}, {48, 1}, {50, 560}}},
        SettingCase{"ChargeModeAndLimit",
                    Frame("00 98 56 78", Hex("00 11 00 04") + Zeros(6) + Hex("00 14") + Zeros(22)),
                    "CC CC AA AA 00 98 56 11",
                    {{48, 4}, {55, 20}, {49, 540}, {68, 2}}},
        SettingCase{"NegativeTemperaturePoints",
                    Frame("00 98 56 78", Hex("60 00") + Zeros(26) + Hex("FF FB FF FB") + Zeros(2)),
                    "CC CC AA AA 00 98 56 11",
                    {{63, 0xFFFB}, {64, 0xFFFB}, {62, 0xFFF6}, {65, 45}}},
        SettingCase{"EveryItemToItsRegister",
                    Frame("00 98 56 78", EveryOperatingItem()),
                    "CC CC AA AA 00 98 56 11",
                    {{48, 0x100},
                     {49, 0x101},
                     {50, 0x102},
                     {68, 0x103},
                     {55, 0x104},
                     {72, 0x105},
                     {73, 0x106},
                     {74, 0x107},
                     {92, 0x108},
                     {95, 0x109},
                     {56, 0x10A},
                     {57, 0x10B},
                     {58, 0x10C},
                     {63, 0x10D},
                     {64, 0x10E},
                     {79, 0x10F}}}),
    RowName());

// The payload holds two mask characters, one enable digit, 40 bytes of five 8-byte ranges, and ten
// hex digits of device id. Range n goes to four registers from 0x1006 + 4(n-1). The device id
// packs two digits per byte, the first two into 0x1002, so 9876543210 gives 0x0098, 0x7654 and
// 0x3210; lower-case hex is accepted.
INSTANTIATE_TEST_SUITE_P(
    Acl, SettingFrame,
    ::testing::Values(
        // Only range 3 is named: the enable text "0" and the other ranges (zeros) are not applied.
        SettingCase{"Range3Only",
                    Frame("00 98 32 10", QByteArray("80") + "0" + Zeros(16) + Hex("0A 00 00 01 0A 00 00 FE") +
                                             Zeros(16) + "0000000001"),
                    "CC CC AA AA 00 98 32 11",
                    {{0x100E, 0x0A00},
                     {0x100F, 0x0001},
                     {0x1010, 0x0A00},
                     {0x1011, 0x00FE},
                     {0x1005, 1},
                     {0x1006, 0xC0A8},
                     {0x1003, 0x5310}}},
        SettingCase{"EverythingNamed",
                    Frame("00 98 32 10", QByteArray("F7") + "0" + Hex("01 02 03 04 05 06 07 08") + Zeros(24) +
                                             Hex("0B 0C 0D 0E 0F 10 11 12") + "1000a0000F"),
                    "CC CC AA AA 00 98 32 11",
                    {{0x1005, 0},
                     {0x1006, 0x0102},
                     {0x1009, 0x0708},
                     {0x1016, 0x0B0C},
                     {0x1019, 0x1112},
                     {0x1002, 0x0010},
                     {0x1003, 0x00A0},
                     {0x1004, 0x000F},
                     {0x101A, 0x0A00}}},
        SettingCase{"DeviceIdOnly",
                    Frame("00 98 32 10", QByteArray("04") + "1" + Zeros(40) + "9876543210"),
                    "CC CC AA AA 00 98 32 11",
                    {{0x1002, 0x0098}, {0x1003, 0x7654}, {0x1004, 0x3210}, {0x1006, 0xC0A8}}}),
    RowName());

TEST_F(UdpResponderTest, IpFrameReplacesTheAddressesAndKeepsTheRestOfTheRecord) {
    const QByteArray before = plant.ipSettingsRecord();
    EXPECT_EQ(answer(Frame("00 98 76 54", Hex("C0 A8 1E 47 FF FF 00 00 C0 A8 1E FE"))),
              Hex("CC CC AA AA 00 98 76 11"));
    const QByteArray after = plant.ipSettingsRecord();
    EXPECT_EQ(after.size(), before.size());
    // The first six bytes and everything after byte 17 are kept; only bytes 6 to 17 take the
    // frame's 12 bytes.
    EXPECT_EQ(after.left(6), before.left(6));
    EXPECT_EQ(after.mid(6, 12), Hex("C0 A8 1E 47 FF FF 00 00 C0 A8 1E FE"));
    EXPECT_EQ(after.mid(18), before.mid(18));
}

// What the IP and ACL frames apply is what the next status reply carries: the console sees its
// change there.
TEST_F(UdpResponderTest, IpAndAclFramesShowInTheNextStatusReply) {
    ASSERT_TRUE(answer(Frame("00 98 76 54", Hex("0A 00 00 05 FF FF 00 00 0A 00 00 01"))));
    // With mask text 54, range 2, the enable digit 0 and the device id are applied, as the checks
    // below show, while range 1 keeps its value.
    ASSERT_TRUE(answer(Frame("00 98 32 10", QByteArray("54") + "0" + Zeros(8) +
                                                Hex("0A 00 00 01 0A 00 00 FE") + Zeros(24) + "0995500077")));
    const QByteArray status = *answer(Frame("00 42 12 53", Hex("00 08 00 00")));
    EXPECT_EQ(status.mid(133, 12), Hex("0A 00 00 05 FF FF 00 00 0A 00 00 01"));
    EXPECT_EQ(WordAt(status, 145), 0) << "ACL use";
    EXPECT_EQ(status.mid(147, 8), Hex("C0 A8 1E 01 C0 A8 1E FE")) << "range 1 not named: as before";
    EXPECT_EQ(status.mid(155, 8), Hex("0A 00 00 01 0A 00 00 FE"));
    EXPECT_EQ(status.mid(219, 5), Hex("09 95 50 00 77"));
}

// Datagrams the controller does not answer; none of them changes anything the console sees.
struct IgnoredCase {
    const char* name;
    QByteArray datagram;
};

class Ignored : public UdpResponderTest, public ::testing::WithParamInterface<IgnoredCase> {};

// Compares whole status replies before and after, so any change the reply carries would show.
TEST_P(Ignored, GetsNoReplyAndChangesNothing) {
    const QByteArray statusBefore = StatusReply(plant, Now);
    EXPECT_FALSE(answer(GetParam().datagram).has_value());
    EXPECT_EQ(StatusReply(plant, Now), statusBefore);
}

// Ignored here: status payloads other than four bytes, log requests shorter than five bytes, log
// sub-code 3, and a record number equal to the log's count.
INSTANTIATE_TEST_SUITE_P(
    Framing, Ignored,
    ::testing::Values(IgnoredCase{"Empty", QByteArray()},
                      IgnoredCase{"ShorterThanAHeader", Hex("CC CC AA AA 00")},
                      IgnoredCase{"WrongMagic", Hex("CC CC AA AB 00 42 12 53 00 00 00 00")},
                      IgnoredCase{"UnknownCode", Frame("00 42 12 54", Zeros(4))},
                      IgnoredCase{"AReplyCode", Frame("00 42 12 25", Zeros(4))},
                      IgnoredCase{"StatusTooLong", Frame("00 42 12 53", Zeros(5))},
                      IgnoredCase{"LogTooShort", Frame("00 12 34 56", Hex("00 00 01 00"))},
                      IgnoredCase{"LogUnknownSub", Frame("00 12 34 56", Hex("00 00 03 00 00"))},
                      IgnoredCase{"LogRecordPastTheEnd", Frame("00 12 34 56", Hex("00 00 02 00 02"))}),
    RowName());

// Each setting payload needs its exact size: 12 IP bytes, 10 mask bytes, 34 operating bytes. In
// the ACL text, the mask must be hex with its second digit at most 7, the enable must be a digit,
// and the device id must be ten hex digits.
INSTANTIATE_TEST_SUITE_P(
    SettingPayloads, Ignored,
    ::testing::Values(IgnoredCase{"IpShort", Frame("00 98 76 54", Zeros(11))},
                      IgnoredCase{"AlarmMasksLong", Frame("00 98 12 34", Zeros(11))},
                      IgnoredCase{"OperatingShort", Frame("00 98 56 78", Hex("FF FF") + Zeros(30))},
                      IgnoredCase{"AclShortDeviceId",
                                  Frame("00 98 32 10", QByteArray("F7") + "1" + Zeros(40) + "123456789")},
                      IgnoredCase{"AclMaskNotHex",
                                  Frame("00 98 32 10", QByteArray("G0") + "1" + Zeros(40) + "0000000001")},
                      IgnoredCase{"AclMask2AboveSeven",
                                  Frame("00 98 32 10", QByteArray("08") + "1" + Zeros(40) + "0000000001")},
                      IgnoredCase{"AclEnableNotADigit",
                                  Frame("00 98 32 10", QByteArray("10") + "-" + Zeros(40) + "0000000001")},
                      IgnoredCase{"AclDeviceIdNotHex",
                                  Frame("00 98 32 10", QByteArray("04") + "1" + Zeros(40) + "00000000G1")}),
    RowName());

TEST_F(UdpResponderTest, LogCountIsTheNumberOfRecords) {
    // The reply ends with the word 0x0002, the two entries of TwoEntryLog.
    EXPECT_EQ(answer(Frame("00 12 34 56", Hex("00 05 01 00 00"))), Hex("CC CC AA AA 00 12 34 78 01 00 02"));
}

struct RecordCase {
    const char* name;
    int number;
    const char* reply;
};

class LogRecord : public UdpResponderTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(LogRecord, CarriesTheRecordAfterItsNumber) {
    // The record number is the single byte after 00 06 02 00.
    const QByteArray request =
        Frame("00 12 34 56", Hex("00 06 02 00") + QByteArray(1, char(GetParam().number)));
    const std::optional<QByteArray> reply = answer(request);
    ASSERT_TRUE(reply.has_value());
    // 35 bytes: the 8-byte header with the reply code, the byte 02, then the 26-byte record.
    EXPECT_EQ(reply->size(), 35);
    EXPECT_EQ(*reply, Hex(GetParam().reply));
}

// In the record, bytes 0-1 carry the number, 2-7 the time stamp and 8-21 the seven values as words
// (230 as 00 E6), followed by the entry's other fields one byte each.
INSTANTIATE_TEST_SUITE_P(
    TwoEntries, LogRecord,
    ::testing::Values(RecordCase{"Oldest", 0,
                                 "CC CC AA AA 00 12 34 78 02 00 00 19 06 10 09 05 00"
                                 " 00 E6 02 1F 00 0C FF F4 00 19 00 1A 80 00 01 00 00 00"},
                      RecordCase{"Newest", 1,
                                 "CC CC AA AA 00 12 34 78 02 00 01 18 0C 1F 17 3A 3B"
                                 " 00 01 00 02 00 03 00 04 00 05 00 06 00 07 05 01 01 07"}),
    RowName());

// Distinct stamps at bytes 2-7 and alarm bytes at 22-24 mean no two sample records share either
// field.
TEST(SampleAlarmLog, HasFiveRecordsThatAllDiffer) {
    const AlarmLog log = SampleAlarmLog();
    ASSERT_EQ(log.count(), 5);
    QSet<QByteArray> stamps;
    QSet<QByteArray> alarms;
    for (int number = 0; number < log.count(); ++number) {
        const std::optional<QByteArray> record = log.record(number);
        ASSERT_TRUE(record && record->size() == 26) << number;
        stamps << record->mid(2, 6);
        alarms << record->mid(22, 3);
    }
    EXPECT_EQ(stamps.size(), 5);
    EXPECT_EQ(alarms.size(), 5);
}

} // namespace
} // namespace sim
