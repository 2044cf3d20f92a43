/*
 * Checks DecodeStatusReply, which turns one fixed-size status datagram into the display strings,
 * lamp colours and raw values of a UdpStatusView. ReplyBytes builds each datagram from zeros,
 * placing big-endian status words at 9 + 2k, setting words at 225 + 2k and single bytes at fixed
 * offsets, so each case changes only the bytes it is about. Most field formats run through one
 * parameterized test fed by five tables of setter, field pointer and expected text. Separate tests
 * cover length checks, alarm and relay lamps, the two units, address ranges and the raw values
 * kept for dialogs.
 */
#include "udpconsole/core/StatusReply.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace qvn::udp {
namespace {

// A status reply of zeros behind the reply code; each case sets the fields it is about.
class ReplyBytes {
public:
    // The four bytes at offsets 4 to 7 are written once here and the rest stay zero, so any field
    // a case leaves alone decodes from zeros; cases such as "no battery current" or "mode 0"
    // depend on that.
    ReplyBytes() : bytes(StatusReplySize, '\0') { bytes.replace(4, 4, QByteArray::fromHex("00421225")); }

    // Stores the low eight bits of value at offset and returns *this so setters chain, as in
    // r.word(0, 2025).word(1, 5).
    ReplyBytes& byte(int offset, int value) {
        bytes[offset] = char(value);
        return *this;
    }
    // Writes value big-endian, high byte at offset and low byte at offset + 1, so wordAt(145,
    // 0x0102) puts 0x01 at 145 and 0x02 at 146; only the low 16 bits of value land.
    ReplyBytes& wordAt(int offset, int value) {
        return byte(offset, value >> 8).byte(offset + 1, value & 0xFF);
    }
    // Status word k starts at byte 9 + 2k: word 0 at 9, word 6 at 21, and word 61 at 131, just
    // before the address bytes at 133.
    ReplyBytes& word(int k, int value) { return wordAt(9 + 2 * k, value); }
    // Setting word k starts at byte 225 + 2k, right after the speed byte at 224; setting 42 sits
    // at bytes 309 and 310.
    ReplyBytes& setting(int k, int value) { return wordAt(225 + 2 * k, value); }
    // Writes the values to consecutive bytes from offset, one byte each, in list order.
    ReplyBytes& octets(int offset, std::initializer_list<int> values) {
        for (int value : values)
            byte(offset++, value);
        return *this;
    }

    // A failed decode is recorded as a non-fatal failure and a default view is returned, so the
    // caller's field checks still run and report what differs.
    UdpStatusView decode() const {
        const std::optional<UdpStatusView> view = DecodeStatusReply(bytes);
        EXPECT_TRUE(view.has_value());
        return view.value_or(UdpStatusView{});
    }

    QByteArray bytes;
};

TEST(StatusReplyLength, RefusesShortDatagramsAndIgnoresWhatFollowsTheReply) {
    EXPECT_FALSE(DecodeStatusReply(QByteArray()).has_value());
    // A datagram one byte short of StatusReplySize must already be refused, so the size is a
    // minimum the decoder checks.
    EXPECT_FALSE(DecodeStatusReply(ReplyBytes().bytes.left(StatusReplySize - 1)).has_value());

    ReplyBytes reply;
    // A non-zero AC word gives the longer datagram a field to compare, showing the fields still
    // come from the first StatusReplySize bytes.
    reply.word(6, 221);
    ASSERT_TRUE(DecodeStatusReply(reply.bytes).has_value());
    // Twenty 0x7F bytes after a full reply must neither make decoding fail nor change a field.
    const std::optional<UdpStatusView> longer = DecodeStatusReply(reply.bytes + QByteArray(20, '\x7F'));
    ASSERT_TRUE(longer.has_value());
    EXPECT_EQ(longer->edtACV, QStringLiteral("221 V"));
}

TEST(StatusReplyLength, MagicCodeAndSpareByteAreNotRead) {
    ReplyBytes reply;
    // Bytes 0 to 8, including the four the constructor sets and the byte before word 0, are all
    // 0xFF, yet decoding must succeed and word 0 at bytes 9 and 10 must be read unchanged. Month
    // and day stay zero and still print as two digits.
    reply.octets(0, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).word(0, 2025);
    EXPECT_EQ(reply.decode().edtDate, QStringLiteral("2025-00-00"));
}

// One table row: a label for messages, a setter for the bytes (each captureless lambda converts to
// this function pointer), the view member to read, and the expected text.
struct TextCase {
    const char* what;
    void (*set)(ReplyBytes&);
    // Pointer to a QString member of UdpStatusView, applied with .* in the test so one test body
    // covers every text field.
    QString UdpStatusView::*field;
    const char* expected; // UTF-8
};

// gtest finds this overload by argument-dependent lookup and prints only the row label for a
// failing parameter instead of the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.what;
}

class StatusReplyText : public ::testing::TestWithParam<TextCase> {};

// In the clock and measurement table, date and time words print zero-padded (9, 5, 7 gives
// 09:05:07). Version byte 12 reads as V1.2 and 5 as V0.5, tens then units, followed by unpadded
// year-month-day bytes. Word 7 is in tenths, 535 giving 53.5 V. Word 9 is signed with its sign
// always shown: 0xFFF4 gives -12 A, zero +0 A. Sensor words 10 and 11 are signed too; both 125
// (0x007D) and -125 (0xFF83) show Open, while 124 still prints.
TEST_P(StatusReplyText, ShowsTheFieldAsTheOperatorReadsIt) {
    const TextCase& c = GetParam();
    ReplyBytes reply;
    c.set(reply);
    // The expected text is decoded from UTF-8 first, so the Korean labels compare as QString
    // content rather than as bytes.
    EXPECT_EQ(reply.decode().*c.field, QString::fromUtf8(c.expected)) << c.what;
}

// clang-format off
const TextCase ClockAndMeasurementCases[] = {
    {"date", [](ReplyBytes& r) { r.word(0, 2025).word(1, 5).word(2, 22); }, &UdpStatusView::edtDate, "2025-05-22"},
    {"time", [](ReplyBytes& r) { r.word(3, 9).word(4, 5).word(5, 7); }, &UdpStatusView::edtTime, "09:05:07"},
    {"version", [](ReplyBytes& r) { r.octets(53, {12, 25, 6, 16}); }, &UdpStatusView::edtVer, "V1.2 (25-6-16)"},
    {"version below 1", [](ReplyBytes& r) { r.octets(53, {5, 25, 12, 1}); }, &UdpStatusView::edtVer, "V0.5 (25-12-1)"},
    {"AC volts, both bytes", [](ReplyBytes& r) { r.word(6, 0x0102); }, &UdpStatusView::edtACV, "258 V"},
    {"DC tenths", [](ReplyBytes& r) { r.word(7, 535); }, &UdpStatusView::edtDCV, "53.5 V"},
    {"load current", [](ReplyBytes& r) { r.word(8, 300); }, &UdpStatusView::edtLCA, "300 A"},
    {"discharge", [](ReplyBytes& r) { r.word(9, 0xFFF4); }, &UdpStatusView::edtBCA, "-12 A"},
    {"no battery current", [](ReplyBytes&) {}, &UdpStatusView::edtBCA, "+0 A"},
    {"most negative current", [](ReplyBytes& r) { r.word(9, 0x8000); }, &UdpStatusView::edtBCA, "-32768 A"},
    {"largest charge", [](ReplyBytes& r) { r.word(9, 0x7FFF); }, &UdpStatusView::edtBCA, "+32767 A"},
    {"sensor 1 open high", [](ReplyBytes& r) { r.word(10, 0x007D); }, &UdpStatusView::edtBT1, "Open"},
    {"sensor 1 open low", [](ReplyBytes& r) { r.word(10, 0xFF83); }, &UdpStatusView::edtBT1, "Open"},
    {"below zero", [](ReplyBytes& r) { r.word(10, 0xFFFB); }, &UdpStatusView::edtBT1, "-5 C"},
    {"next to open", [](ReplyBytes& r) { r.word(10, 124); }, &UdpStatusView::edtBT1, "+124 C"},
    {"zero degrees", [](ReplyBytes&) {}, &UdpStatusView::edtBT1, "+0 C"},
    {"sensor 2 open", [](ReplyBytes& r) { r.word(11, 0xFF83); }, &UdpStatusView::edtBT2, "Open"},
    {"sensor 2", [](ReplyBytes& r) { r.word(11, 25); }, &UdpStatusView::edtBT2, "+25 C"},
};

// Word 53 counts as ON when any bit is set, shown by a value only in its high byte. Words 54 and
// 55 print as unsigned decimal, 0x1234 as 4660. Limit words 41 to 48 use the same scales as the
// live readings, DC ones in tenths, but the high-temperature word 45 is unsigned, so 0xFFFB shows
// 65531 C where a sensor word would show -5 C.
const TextCase WatchdogAndLimitCases[] = {
    {"TCP off", [](ReplyBytes&) {}, &UdpStatusView::edtTcpFlag, "OFF"},
    {"TCP on, high byte", [](ReplyBytes& r) { r.word(53, 0x0100); }, &UdpStatusView::edtTcpFlag, "ON"},
    {"TCP resets", [](ReplyBytes& r) { r.word(54, 0x1234); }, &UdpStatusView::edtTcpComFailCnt, "4660"},
    {"watchdog", [](ReplyBytes& r) { r.word(55, 65535); }, &UdpStatusView::edtWatchdogCnt, "65535"},
    {"AC high", [](ReplyBytes& r) { r.word(41, 264); }, &UdpStatusView::edtACH, "264 V"},
    {"AC low", [](ReplyBytes& r) { r.word(42, 176); }, &UdpStatusView::edtACL, "176 V"},
    {"DC high", [](ReplyBytes& r) { r.word(43, 580); }, &UdpStatusView::edtDCH, "58.0 V"},
    {"DC low", [](ReplyBytes& r) { r.word(44, 425); }, &UdpStatusView::edtDCL, "42.5 V"},
    {"high temp 1", [](ReplyBytes& r) { r.word(45, 50); }, &UdpStatusView::edtBOT1, "50 C"},
    {"high temp 1 is unsigned", [](ReplyBytes& r) { r.word(45, 0xFFFB); }, &UdpStatusView::edtBOT1, "65531 C"},
    {"high temp 2", [](ReplyBytes& r) { r.word(46, 45); }, &UdpStatusView::edtBOT2, "45 C"},
    {"DC protect", [](ReplyBytes& r) { r.word(47, 590); }, &UdpStatusView::edtDCOVP, "59.0 V"},
    {"DC over current", [](ReplyBytes& r) { r.word(48, 100); }, &UdpStatusView::edtDCOC, "100 A"},
};

// Setting 14 non-zero shows B_TEST whatever word 34 holds; otherwise modes 1 to 6 map to labels
// and 0 or 7 give empty text. Word 40 picks the capacity, 0 to 4 for 40 to 200 Ah, anything else
// empty. The charge limit is OFF when word 38 is zero, else capacity times word 38 over 100 in
// integers: 65 times 15 is 975, giving 9 A; an unknown capacity counts as 0; 200 times 65535 gives
// 131070, which would not fit in 16 bits.
const TextCase OperationCases[] = {
    {"battery test outranks the mode", [](ReplyBytes& r) { r.setting(14, 1).word(34, 1); }, &UdpStatusView::edtChMode, "B_TEST"},
    {"auto float", [](ReplyBytes& r) { r.word(34, 1); }, &UdpStatusView::edtChMode, "A_FL"},
    {"auto equalize", [](ReplyBytes& r) { r.word(34, 2); }, &UdpStatusView::edtChMode, "A_EQ"},
    {"manual float", [](ReplyBytes& r) { r.word(34, 3); }, &UdpStatusView::edtChMode, "M_FL"},
    {"manual equalize", [](ReplyBytes& r) { r.word(34, 4); }, &UdpStatusView::edtChMode, "M_EQ"},
    {"temperature", [](ReplyBytes& r) { r.word(34, 5); }, &UdpStatusView::edtChMode, "TEMP"},
    {"BQL", [](ReplyBytes& r) { r.word(34, 6); }, &UdpStatusView::edtChMode, "BQL"},
    {"mode 0", [](ReplyBytes&) {}, &UdpStatusView::edtChMode, ""},
    {"mode 7", [](ReplyBytes& r) { r.word(34, 7); }, &UdpStatusView::edtChMode, ""},
    {"set voltage", [](ReplyBytes& r) { r.word(35, 538); }, &UdpStatusView::edtSetV, "53.8 V"},
    {"float voltage", [](ReplyBytes& r) { r.word(36, 535); }, &UdpStatusView::edtFLV, "53.5 V"},
    {"equalize voltage", [](ReplyBytes& r) { r.word(37, 555); }, &UdpStatusView::edtEQV, "55.5 V"},
    {"40 Ah", [](ReplyBytes&) {}, &UdpStatusView::edtB_Capa, "40AH"},
    {"65 Ah", [](ReplyBytes& r) { r.word(40, 1); }, &UdpStatusView::edtB_Capa, "65AH"},
    {"100 Ah", [](ReplyBytes& r) { r.word(40, 2); }, &UdpStatusView::edtB_Capa, "100AH"},
    {"150 Ah", [](ReplyBytes& r) { r.word(40, 3); }, &UdpStatusView::edtB_Capa, "150AH"},
    {"200 Ah", [](ReplyBytes& r) { r.word(40, 4); }, &UdpStatusView::edtB_Capa, "200AH"},
    {"unknown capacity", [](ReplyBytes& r) { r.word(40, 5); }, &UdpStatusView::edtB_Capa, ""},
    {"no charge limit", [](ReplyBytes& r) { r.word(40, 2); }, &UdpStatusView::edtChLimit, "OFF"},
    {"0.1 C of 100 Ah", [](ReplyBytes& r) { r.word(40, 2).word(38, 10); }, &UdpStatusView::edtChLimit, "10 A"},
    {"remainder dropped", [](ReplyBytes& r) { r.word(40, 1).word(38, 15); }, &UdpStatusView::edtChLimit, "9 A"},
    {"unknown capacity limits to 0", [](ReplyBytes& r) { r.word(40, 9).word(38, 10); }, &UdpStatusView::edtChLimit, "0 A"},
    {"largest limit", [](ReplyBytes& r) { r.word(40, 4).word(38, 65535); }, &UdpStatusView::edtChLimit, "131070 A"},
    {"test voltage", [](ReplyBytes& r) { r.setting(15, 462); }, &UdpStatusView::edtDisVolt, "46.2 V"},
    {"test time", [](ReplyBytes& r) { r.setting(16, 30); }, &UdpStatusView::edtDisMin, "30 분"},
    {"no compensation", [](ReplyBytes&) {}, &UdpStatusView::edtTemp, "미사용"},
    {"compensation", [](ReplyBytes& r) { r.word(39, 2); }, &UdpStatusView::edtTemp, "사용"},
    {"compensation volts", [](ReplyBytes& r) { r.setting(33, 35); }, &UdpStatusView::edtCompVolt, "3.5 mV"},
    {"compensation cells", [](ReplyBytes& r) { r.setting(34, 24); }, &UdpStatusView::edtCompCell, "24 Cell"},
};

// Address, subnet and gateway are four bytes each from 133, 137 and 141, printed in decimal
// without padding. MAC words 56 to 61 print as uppercase hex of at least two digits joined by
// dots, and a word above 0xFF keeps all its digits. The ACL flag is the word at bytes 145 and 146,
// any non-zero value giving 사용. The device ID is bytes 219 to 223 as uppercase hex pairs; byte 224
// picks the speed from 0 to 3, and 4 gives empty text.
const TextCase NetworkCases[] = {
    {"address", [](ReplyBytes& r) { r.octets(133, {192, 168, 30, 70}); }, &UdpStatusView::edtIP, "192.168.30.70"},
    {"no leading zeros", [](ReplyBytes& r) { r.octets(133, {10, 0, 5, 1}); }, &UdpStatusView::edtIP, "10.0.5.1"},
    {"subnet", [](ReplyBytes& r) { r.octets(137, {255, 255, 255, 0}); }, &UdpStatusView::edtSM, "255.255.255.0"},
    {"gateway", [](ReplyBytes& r) { r.octets(141, {192, 168, 30, 1}); }, &UdpStatusView::edtGW, "192.168.30.1"},
    {"MAC", [](ReplyBytes& r) { r.word(56, 0x0E).word(57, 0x71).word(58, 0xB2).word(59, 0x03).word(60, 0xC4).word(61, 0x5F); },
     &UdpStatusView::edtMAC, "0E.71.B2.03.C4.5F"},
    {"MAC word above a byte keeps its digits", [](ReplyBytes& r) { r.word(61, 0x1FF); }, &UdpStatusView::edtMAC,
     "00.00.00.00.00.1FF"},
    {"ACL off", [](ReplyBytes&) {}, &UdpStatusView::edtACLEn, "미사용"},
    {"ACL on, high byte", [](ReplyBytes& r) { r.wordAt(145, 0x0100); }, &UdpStatusView::edtACLEn, "사용"},
    {"device ID", [](ReplyBytes& r) { r.octets(219, {0x10, 0x00, 0x00, 0x00, 0x07}); }, &UdpStatusView::edtDeviceID, "1000000007"},
    {"device ID hex", [](ReplyBytes& r) { r.octets(219, {0xAB, 0xCD, 0xEF, 0x01, 0x23}); }, &UdpStatusView::edtDeviceID, "ABCDEF0123"},
    {"speed auto", [](ReplyBytes&) {}, &UdpStatusView::edtEthSpeed, "Auto"},
    {"speed 10M", [](ReplyBytes& r) { r.byte(224, 1); }, &UdpStatusView::edtEthSpeed, "10M"},
    {"speed 100M", [](ReplyBytes& r) { r.byte(224, 2); }, &UdpStatusView::edtEthSpeed, "100M"},
    {"speed 1G", [](ReplyBytes& r) { r.byte(224, 3); }, &UdpStatusView::edtEthSpeed, "1G"},
    {"unknown speed", [](ReplyBytes& r) { r.byte(224, 4); }, &UdpStatusView::edtEthSpeed, ""},
};

// Setting 42 non-zero gives 사용. Setting 31 is hours, shown again with seconds at 3600 per hour: 24
// gives 86400 and 65535 gives 235926000. Each count is its first word times 4096 plus its second:
// 1 and 5 give 4101, and 65535 twice gives 268496895. In word 24, 0x10 is link up, 0x08 full
// duplex, 0x04 1G ahead of 0x02 100M, 0x01 10M, and 0x20 appends word 25 as RX high byte and TX
// low byte; without 0x10 only Link Down shows.
const TextCase BqlAndLinkCases[] = {
    {"BQL off", [](ReplyBytes&) {}, &UdpStatusView::edtBqlAction, "미사용"},
    {"BQL on", [](ReplyBytes& r) { r.setting(42, 1); }, &UdpStatusView::edtBqlAction, "사용"},
    {"check hours", [](ReplyBytes& r) { r.setting(31, 24); }, &UdpStatusView::edtBqlHour, "24 시간"},
    {"check seconds", [](ReplyBytes& r) { r.setting(31, 24); }, &UdpStatusView::Lab_AcCnt, "24 시간 (86400)초"},
    {"longest check", [](ReplyBytes& r) { r.setting(31, 65535); }, &UdpStatusView::Lab_AcCnt, "65535 시간 (235926000)초"},
    {"AC count by 4096", [](ReplyBytes& r) { r.word(49, 1).word(50, 5); }, &UdpStatusView::edtBqlAcCnt, "4101"},
    {"largest AC count", [](ReplyBytes& r) { r.word(49, 65535).word(50, 65535); }, &UdpStatusView::edtBqlAcCnt, "268496895"},
    {"battery count by 4096", [](ReplyBytes& r) { r.word(51, 2).word(52, 3); }, &UdpStatusView::edtBqlBaCnt, "8195"},
    {"link down despite duplex", [](ReplyBytes& r) { r.word(24, 0x0008); }, &UdpStatusView::LinkPanelText, " Link Down"},
    {"link up 100M", [](ReplyBytes& r) { r.word(24, 0x001A); }, &UdpStatusView::LinkPanelText, " Link Up : Full-Duplex 100M"},
    {"TCP counters", [](ReplyBytes& r) { r.word(24, 0x003A).word(25, 0x0304); }, &UdpStatusView::LinkPanelText,
     " Link Up : Full-Duplex 100M, TCP (RX:3,TX:4)"},
    {"1G outranks 100M", [](ReplyBytes& r) { r.word(24, 0x0016); }, &UdpStatusView::LinkPanelText, " Link Up : Half-Duplex 1G"},
    {"10M", [](ReplyBytes& r) { r.word(24, 0x0011); }, &UdpStatusView::LinkPanelText, " Link Up : Half-Duplex 10M"},
    {"no speed bit", [](ReplyBytes& r) { r.word(24, 0x0010); }, &UdpStatusView::LinkPanelText, " Link Up : Half-Duplex "},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(ClockAndMeasurements, StatusReplyText,
                         ::testing::ValuesIn(ClockAndMeasurementCases));
// Each table is its own instantiation, so a failing row is named by its table's prefix and index,
// with its label printed through PrintTo.
INSTANTIATE_TEST_SUITE_P(WatchdogAndLimits, StatusReplyText, ::testing::ValuesIn(WatchdogAndLimitCases));
INSTANTIATE_TEST_SUITE_P(Operation, StatusReplyText, ::testing::ValuesIn(OperationCases));
INSTANTIATE_TEST_SUITE_P(Network, StatusReplyText, ::testing::ValuesIn(NetworkCases));
INSTANTIATE_TEST_SUITE_P(BqlAndLink, StatusReplyText, ::testing::ValuesIn(BqlAndLinkCases));

// Word 17 has bits 0 and 2 set and word 12 only bit 0. The first lamp has both bits and is Red,
// the second has neither and is Silver, and the third has only its word 17 bit and is Lime,
// reading bits 0 to 2 of the first group.
TEST(StatusReplyLamps, AlarmNotInUseIsSilverWhateverItsBit) {
    ReplyBytes reply;
    reply.word(17, 0x0005).word(12, 0x0001);
    const UdpStatusView view = reply.decode();
    EXPECT_EQ(view.AlarmLamps[0], LampColor::Red);    // AC VOLT HIGH
    EXPECT_EQ(view.AlarmLamps[1], LampColor::Silver); // AC VOLT LOW
    EXPECT_EQ(view.AlarmLamps[2], LampColor::Lime);   // AC NFB OFF
}

// Each lamp reads its own bit of its own group's words and no other.
TEST(StatusReplyLamps, EachAlarmLampFollowsItsGroupAndBit) {
    // For each entry, sets its bit in both its group's word at 17 + group and its word at 12 +
    // group. Only that lamp may turn Red and every other must stay Silver, which also fails if two
    // entries share a group and bit.
    for (size_t i = 0; i < AlarmLampBits.size(); ++i) {
        const AlarmLampBit& lamp = AlarmLampBits[i];
        const int group = AlarmGroupIndex(lamp.group);
        ReplyBytes reply;
        reply.word(17 + group, 1 << lamp.bit).word(12 + group, 1 << lamp.bit);
        const UdpStatusView view = reply.decode();
        for (size_t j = 0; j < view.AlarmLamps.size(); ++j)
            EXPECT_EQ(view.AlarmLamps[j], i == j ? LampColor::Red : LampColor::Silver)
                << lamp.name << " set, " << AlarmLampBits[j].name << " read";

        // With the state bit cleared and the word 17 + group bit still set, the lamp must turn
        // Lime rather than Silver.
        reply.word(12 + group, 0);
        EXPECT_EQ(reply.decode().AlarmLamps[i], LampColor::Lime) << lamp.name;
    }
}

// 0x0035 sets bits 0, 2, 4 and 5; with no mask word a set bit is Red and a clear one Lime, never
// Silver, so the five lamps alternate from bit 0.
TEST(StatusReplyLamps, RelaysHaveNoMask) {
    ReplyBytes reply;
    reply.word(26, 0x0035);
    const std::array<LampColor, RelayLampCount> expected{LampColor::Red, LampColor::Lime, LampColor::Red,
                                                         LampColor::Lime, LampColor::Red};
    EXPECT_EQ(reply.decode().RelayLamps, expected);
}

TEST(StatusReplyUnits, AbsentUnitIsEmptyWhateverItsWords) {
    ReplyBytes reply;
    reply.word(27, 0x0001).word(28, 0x0011).word(30, 545).word(31, 123);
    reply.word(29, 0x0004).word(32, 540).word(33, 100);
    const UdpStatusView view = reply.decode();
    EXPECT_EQ(view.Units[0].volt, QStringLiteral("54.5 V"));
    EXPECT_EQ(view.Units[0].amp, QStringLiteral("12.3 A"));
    EXPECT_EQ(view.Units[0].alarm, QStringLiteral("UV Etc "));
    EXPECT_TRUE(view.Units[1].volt.isEmpty());
    EXPECT_TRUE(view.Units[1].amp.isEmpty());
    EXPECT_TRUE(view.Units[1].alarm.isEmpty());
}

// Only bit 1 is set, so the second unit uses faults in word 29 and values in words 32 and 33,
// while the first unit's fault word 28 is ignored.
TEST(StatusReplyUnits, SecondUnitReadsItsOwnWords) {
    ReplyBytes reply;
    reply.word(27, 0x0002).word(29, 0x0024).word(32, 540).word(33, 100).word(28, 0x0001);
    const UdpStatusView view = reply.decode();
    EXPECT_TRUE(view.Units[0].alarm.isEmpty());
    EXPECT_EQ(view.Units[1].volt, QStringLiteral("54.0 V"));
    EXPECT_EQ(view.Units[1].amp, QStringLiteral("10.0 A"));
    EXPECT_EQ(view.Units[1].alarm, QStringLiteral("AF OT "));
}

// Labels follow a fixed order, not bit order: 0x0010 alone gives UV, 0x0080 OV, and 0x00FF all six
// labels with Etc last, though 0x0011 giving UV Etc ties Etc to bit 0. Bit 0x0002 and the whole
// high byte add nothing, and each label carries a trailing space.
TEST(StatusReplyUnits, FaultTextsInTheirOwnOrder) {
    struct Case {
        int faults;
        const char* expected;
    };
    for (const Case& c : {Case{0x0000, ""}, Case{0x0010, "UV "}, Case{0x0080, "OV "}, Case{0x0002, ""},
                          Case{0xFF00, ""}, Case{0x00FF, "AF UV OT FF OV Etc "}}) {
        ReplyBytes reply;
        reply.word(27, 0x0001).word(28, c.faults);
        EXPECT_EQ(reply.decode().Units[0].alarm, QString::fromLatin1(c.expected)) << c.faults;
    }
}

// Each user range is eight bytes from 147 + 8n, start address then end address, and each default
// range eight bytes from 187 + 8n. Putting n + 1 in one octet makes every range distinct, so a
// wrong stride or base shows as a mismatched number.
TEST(StatusReplyRanges, EachRangeFromItsOwnEightBytes) {
    ReplyBytes reply;
    for (int n = 0; n < AclRangeCount; ++n)
        reply.octets(147 + 8 * n, {10, n + 1, 0, 1, 10, n + 1, 0, 254});
    for (int n = 0; n < DefaultAclRangeCount; ++n)
        reply.octets(187 + 8 * n, {172, 16, n + 1, 0, 172, 16, n + 1, 255});
    const UdpStatusView view = reply.decode();
    for (int n = 0; n < AclRangeCount; ++n) {
        EXPECT_EQ(view.AclRanges[size_t(n)].start, QStringLiteral("10.%1.0.1").arg(n + 1));
        EXPECT_EQ(view.AclRanges[size_t(n)].end, QStringLiteral("10.%1.0.254").arg(n + 1));
    }
    for (int n = 0; n < DefaultAclRangeCount; ++n) {
        EXPECT_EQ(view.DefaultAclRanges[size_t(n)].start, QStringLiteral("172.16.%1.0").arg(n + 1));
        EXPECT_EQ(view.DefaultAclRanges[size_t(n)].end, QStringLiteral("172.16.%1.255").arg(n + 1));
    }
}

// Setting k gets high byte k + 1 and low byte k, for example 0x0302 for k = 2, so swapped bytes or
// an offset one word off give a different number; the words are kept raw, not formatted.
TEST(StatusReplyDialogValues, SettingWordsTakeTheLast86Bytes) {
    ReplyBytes reply;
    for (int k = 0; k < SettingWordCount; ++k)
        reply.setting(k, 0x0100 * (k + 1) + k);
    const StatusDialogValues values = reply.decode().ForDialogs;
    for (int k = 0; k < SettingWordCount; ++k)
        EXPECT_EQ(values.SettingWords[size_t(k)], 0x0100 * (k + 1) + k) << "S" << k;
}

TEST(StatusReplyDialogValues, AddressesAndRangesAsShown) {
    ReplyBytes reply;
    reply.octets(133, {192, 168, 30, 70}).octets(137, {255, 255, 0, 0}).octets(141, {192, 168, 30, 1});
    reply.wordAt(145, 0x0102);
    for (int n = 0; n < AclRangeCount; ++n)
        reply.octets(147 + 8 * n, {10, n + 1, 0, 1, 10, n + 1, 0, 254});
    const UdpStatusView view = reply.decode();
    const StatusDialogValues& values = view.ForDialogs;
    EXPECT_EQ(values.IpText, QStringLiteral("192.168.30.70"));
    EXPECT_EQ(values.SubnetText, QStringLiteral("255.255.0.0"));
    EXPECT_EQ(values.GatewayText, QStringLiteral("192.168.30.1"));
    // LastAclEnable keeps the whole word 0x0102 from bytes 145 and 146, not just whether it is
    // non-zero.
    EXPECT_EQ(values.LastAclEnable, 0x0102);
    // AclRangeTexts interleaves each range's start at 2n and its end at 2n + 1, matching the texts
    // in AclRanges.
    for (size_t n = 0; n < size_t(AclRangeCount); ++n) {
        EXPECT_EQ(values.AclRangeTexts[2 * n], view.AclRanges[n].start) << n;
        EXPECT_EQ(values.AclRangeTexts[2 * n + 1], view.AclRanges[n].end) << n;
    }
}

} // namespace
} // namespace qvn::udp
