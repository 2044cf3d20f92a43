/*
 * Checks DecodeNetBlock, which turns the image of the second polled block (registers from 0x1000)
 * into the display texts of the network view. The withRegisters helper sets a few registers in an
 * otherwise zero image, and each test reads the texts those registers feed: link speed, device id,
 * access ranges, on/off flags and counts.
 */
#include "console/core/NetworkView.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// The image index is the register number minus 0x1000, so 0x1001 lands at index 1; registers not
// listed stay zero from value-initialisation.
NetRegisterImage withRegisters(std::initializer_list<std::pair<int, int>> values) {
    NetRegisterImage image{};
    for (const auto& [reg, value] : values)
        image[size_t(reg - 0x1000)] = value;
    return image;
}

TEST(NetworkView, AllZeroRegisters) {
    // An all-zero image must decode to each field's zero text rather than to blanks.
    const NetworkView view = DecodeNetBlock(NetRegisterImage{});
    EXPECT_EQ(view.EthSpeed, QStringLiteral("Auto"));
    EXPECT_EQ(view.DeviceId, QStringLiteral("0000000000"));
    EXPECT_EQ(view.AclEnable, QStringLiteral("미사용"));
    for (const QString& range : view.AclRangeTexts)
        EXPECT_EQ(range, QStringLiteral("0.0.0.0"));
    for (const auto& range : view.DefaultRanges)
        EXPECT_EQ(range[0] + range[1], QStringLiteral("0.0.0.00.0.0.0"));
    EXPECT_EQ(view.TcpFlag, QStringLiteral("OFF"));
    EXPECT_EQ(view.TcpResetCount, QStringLiteral("0"));
    EXPECT_EQ(view.WatchdogCount, QStringLiteral("0"));
}

TEST(NetworkView, SpeedCodes) {
    struct Case {
        int code;
        const char* text;
    };
    // Codes 0 to 3 have names; 4 and 0xFFFF fall outside them and show an empty text.
    for (const Case& c :
         {Case{0, "Auto"}, Case{1, "10M"}, Case{2, "100M"}, Case{3, "1G"}, Case{4, ""}, Case{0xFFFF, ""}})
        EXPECT_EQ(DecodeNetBlock(withRegisters({{0x1001, c.code}})).EthSpeed, QString::fromLatin1(c.text))
            << c.code;
}

TEST(NetworkView, DeviceIdSkipsTheFirstHighByteAndShowsEveryNibble) {
    // Only the low byte of 0x1002 counts, then every nibble of the next registers: 0x0097, 0x5310,
    // 0x2486 give "97" + "5310" + "2486". In the second case AB is dropped, FA shows in upper
    // case, and the unset 0x1004 shows "0000".
    EXPECT_EQ(DecodeNetBlock(withRegisters({{0x1002, 0x0097}, {0x1003, 0x5310}, {0x1004, 0x2486}})).DeviceId,
              QStringLiteral("9753102486"));
    EXPECT_EQ(DecodeNetBlock(withRegisters({{0x1002, 0xAB97}, {0x1003, 0xFA10}})).DeviceId,
              QStringLiteral("97FA100000"));
}

TEST(NetworkView, RangesAreDottedWithoutLeadingZeros) {
    // Each address takes two registers, high byte then low byte per register: 0xC0A8, 0x0001 give
    // 192.168.0.1. Range k starts at 0x1006 + 4k with its start pair then its end pair, so text 0
    // comes from 0x1006, text 5 from 0x1008, text 4 from 0x1016 and text 9 from 0x1018; the
    // default ranges follow from 0x101A in the same layout.
    const NetworkView view = DecodeNetBlock(withRegisters({{0x1006, 0xC0A8},
                                                           {0x1007, 0x0001},
                                                           {0x1008, 0xC0A8},
                                                           {0x1009, 0x00FE},
                                                           {0x1016, 0x0A00},
                                                           {0x1019, 0xFFFF},
                                                           {0x101A, 0xAC10},
                                                           {0x1029, 0x0102}}));
    EXPECT_EQ(view.AclRangeTexts[0], QStringLiteral("192.168.0.1"));
    EXPECT_EQ(view.AclRangeTexts[5], QStringLiteral("192.168.0.254"));
    EXPECT_EQ(view.AclRangeTexts[4], QStringLiteral("10.0.0.0"));
    EXPECT_EQ(view.AclRangeTexts[9], QStringLiteral("0.0.255.255"));
    EXPECT_EQ(view.DefaultRanges[0][0], QStringLiteral("172.16.0.0"));
    EXPECT_EQ(view.DefaultRanges[3][1], QStringLiteral("0.0.1.2"));
}

TEST(NetworkView, AnyNonZeroValueIsOn) {
    // Values 2, 5 and 65535 all count as on, and the counts show in decimal, 70 for 0x46.
    const NetworkView view =
        DecodeNetBlock(withRegisters({{0x1005, 2}, {0x102A, 5}, {0x102B, 70}, {0x102C, 65535}}));
    EXPECT_EQ(view.AclEnable, QStringLiteral("사용"));
    EXPECT_EQ(view.TcpFlag, QStringLiteral("ON"));
    EXPECT_EQ(view.TcpResetCount, QStringLiteral("70"));
    EXPECT_EQ(view.WatchdogCount, QStringLiteral("65535"));
}

} // namespace
} // namespace qvn
