/*
 * Checks the parsers that turn controller reply bytes into the console's records: controller
 * information, the information the console itself wrote, network settings texts and dry contact
 * tables. Before each parse the target is filled with values no record byte can produce (1000 and
 * up, or -1). Comparing the whole target afterwards then proves both which entries a parse wrote
 * and that a failed parse wrote none. Cases are given as spaced hex, which QByteArray::fromHex
 * reads by skipping the blanks.
 */
#include "console/core/ControllerRecords.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qvn {
namespace {

// Entries no record byte can produce, so an entry a parser should not touch shows up.
ControllerInfoRecord UntouchedInfo() {
    ControllerInfoRecord info;
    // Entries become 1000 to 1014, all above 255, the largest value a byte can give.
    for (int i = 0; i < ControllerInfoSize; ++i)
        info[i] = 1000 + i;
    return info;
}

TEST(ParseControllerInfo, FillsAllFifteenEntriesOrNothing) {
    struct Case {
        const char* what;
        const char* bytes;
        bool parsed;
        ControllerInfoRecord expected;
    };
    // Entry i is byte i read unsigned: 0x16 is 22, 0x1C is 28, and the last three bytes 01 E2 40
    // stay as separate entries.
    const ControllerInfoRecord read = {22, 25, 6, 16, 7, 0, 0, 0, 25, 5, 28, 18, 0x01, 0xE2, 0x40};
    const Case cases[] = {
        {"the record", "16 19 06 10 07 00 00 00 19 05 1C 12 01 E2 40", true, read},
        {"trailing CRC bytes are ignored", "16 19 06 10 07 00 00 00 19 05 1C 12 01 E2 40 AB CD", true, read},
        {"bytes above 127 are not negative",
         "FF FE 80 81 82 83 84 85 86 87 88 89 8A 8B 8C",
         true,
         {255, 254, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140}},
        {"14 bytes", "16 19 06 10 07 00 00 00 19 05 1C 12 01 E2", false, UntouchedInfo()},
        {"nothing", "", false, UntouchedInfo()},
    };
    for (const Case& c : cases) {
        // Starting from UntouchedInfo lets a false result prove nothing was written: the 14-byte
        // case must keep all fifteen 1000s.
        ControllerInfoRecord info = UntouchedInfo();
        EXPECT_EQ(ParseControllerInfo(QByteArray::fromHex(c.bytes), info), c.parsed) << c.what;
        EXPECT_EQ(info, c.expected) << c.what;
    }
}

TEST(ParseSentControllerInfo, TakesTheWrittenEntriesAndKeepsTheRest) {
    struct Case {
        const char* what;
        const char* bytes;
        // How many date bytes the caller says were sent; the cases try 0 to 3 and also 9.
        int dateBytes;
        bool parsed;
        ControllerInfoRecord expected;
    };
    // Hardware version 7, manufactured 2025-06-16, serial 18 123456 (0x01E240). Entries 0-3 and
    // the entries of absent date bytes keep the 1000s.
    const Case cases[] = {
        {"all three date bytes",
         "07 00 00 00 19 06 10 12 01 E2 40",
         3,
         true,
         {1000, 1001, 1002, 1003, 7, 0, 0, 0, 25, 6, 16, 18, 0x01, 0xE2, 0x40}},
        {"year missing",
         "07 00 00 00 06 10 12 01 E2 40",
         2,
         true,
         {1000, 1001, 1002, 1003, 7, 0, 0, 0, 1008, 6, 16, 18, 0x01, 0xE2, 0x40}},
        {"day only",
         "07 00 00 00 10 12 01 E2 40",
         1,
         true,
         {1000, 1001, 1002, 1003, 7, 0, 0, 0, 1008, 1009, 16, 18, 0x01, 0xE2, 0x40}},
        {"no date",
         "07 00 00 00 12 01 E2 40",
         0,
         true,
         {1000, 1001, 1002, 1003, 7, 0, 0, 0, 1008, 1009, 1010, 18, 0x01, 0xE2, 0x40}},
        {"a count above what the data holds does not shift the serial",
         "07 00 00 00 06 10 12 01 E2 40",
         3,
         true,
         {1000, 1001, 1002, 1003, 7, 0, 0, 0, 1008, 6, 16, 18, 0x01, 0xE2, 0x40}},
        {"a count below what the data holds still takes the serial from the end",
         "07 00 00 00 19 06 10 12 01 E2 40",
         2,
         true,
         {1000, 1001, 1002, 1003, 7, 0, 0, 0, 1008, 6, 16, 18, 0x01, 0xE2, 0x40}},
        {"a count above three",
         "07 00 00 00 19 06 10 12 01 E2 40",
         9,
         true,
         {1000, 1001, 1002, 1003, 7, 0, 0, 0, 25, 6, 16, 18, 0x01, 0xE2, 0x40}},
        {"too short for the serial", "07 00 00 00 12 01 E2", 0, false, UntouchedInfo()},
        {"nothing", "", 3, false, UntouchedInfo()},
    };
    // Traced from the cases: the first four bytes fill entries 4 to 7 and the last four fill
    // entries 11 to 14. The date bytes are the ones just before the serial, at most three and at
    // most what lies between. They fill entries 10 backward, so with a count of 2 the bytes 06 10
    // go to entries 9 and 10, and a 0x19 before them is skipped. Fewer than eight bytes gives
    // false.
    for (const Case& c : cases) {
        ControllerInfoRecord info = UntouchedInfo();
        EXPECT_EQ(ParseSentControllerInfo(QByteArray::fromHex(c.bytes), c.dateBytes, info), c.parsed)
            << c.what;
        EXPECT_EQ(info, c.expected) << c.what;
    }
}

TEST(IPSetRecordTexts, OctetsMacAndAccess) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    // Octets print in decimal padded to at least two digits, so 0x05 is "05" while 0x64 is "100".
    for (const Case& c : {Case{"C0 A8 32 05", "192.168.50.05"}, Case{"00 00 00 00", "00.00.00.00"},
                          Case{"FF 09 0A 64", "255.09.10.100"}})
        EXPECT_EQ(BytesToIp(QByteArray::fromHex(c.bytes)), QByteArray(c.text)) << c.bytes;

    // Each MAC byte prints as two uppercase hex digits, also when the input was lowercase.
    for (const Case& c :
         {Case{"00 1A 2B 3C 4D 5E", "00.1A.2B.3C.4D.5E"}, Case{"02 5a c3 fe ff 10", "02.5A.C3.FE.FF.10"}})
        EXPECT_EQ(BytesToMac(QByteArray::fromHex(c.bytes)), QByteArray(c.text)) << c.bytes;

    struct AccessCase {
        int access;
        const char* text;
    };
    // Bit 0 adds "Get ", bit 1 "Set " and bit 2 "Trap "; higher bits are ignored, so 0xF8 gives
    // the empty text and 6 gives "Set Trap ".
    for (const AccessCase& c :
         {AccessCase{0, ""}, AccessCase{1, "Get "}, AccessCase{6, "Set Trap "},
          AccessCase{7, "Get Set Trap "}, AccessCase{0xFF, "Get Set Trap "}, AccessCase{0xF8, ""}})
        EXPECT_EQ(SnmpAccessText(c.access), QByteArray(c.text)) << c.access;
}

// MAC, IP, subnet, gateway, then five managers of address and access byte.
const char* const SettingsRecord = "00 1A 2B 3C 4D 5E"
                                   " C0 A8 32 05  FF FF FF 00  C0 A8 32 01"
                                   " C0 A8 32 58 07  C0 A8 32 59 00  0A 00 00 01 06"
                                   " 00 00 00 00 F9  7F 00 00 01 02";

TEST(ParseIPSetRecord, TextsOfEveryField) {
    // The record is 43 bytes; two extra bytes after it, as a CRC would add, must not change any
    // text.
    for (const char* trailing : {"", "AB CD"}) {
        const QByteArray record = QByteArray::fromHex(SettingsRecord) + QByteArray::fromHex(trailing);
        IPSetTexts texts;
        ASSERT_TRUE(ParseIPSetRecord(record, texts)) << trailing;
        EXPECT_EQ(texts.MacText, "00.1A.2B.3C.4D.5E");
        EXPECT_EQ(texts.IpText, "192.168.50.05");
        EXPECT_EQ(texts.SubnetText, "255.255.255.00");
        EXPECT_EQ(texts.GatewayText, "192.168.50.01");
        const std::array<QByteArray, 5> managers = {"192.168.50.88", "192.168.50.89", "10.00.00.01",
                                                    "00.00.00.00", "127.00.00.01"};
        // The access bytes are 07, 00, 06, F9 and 02; only the low three bits count, so F9 (binary
        // 11111001) gives just "Get ".
        const std::array<QByteArray, 5> access = {"Get Set Trap ", "", "Set Trap ", "Get ", "Set "};
        EXPECT_EQ(texts.ManagerIpText, managers);
        EXPECT_EQ(texts.ManagerAccessText, access);
    }
}

TEST(ParseIPSetRecord, ShortRecordChangesNothing) {
    IPSetTexts texts;
    texts.MacText = "kept";
    texts.IpText = "1.2.3.4";
    texts.ManagerAccessText[4] = "Get ";
    // Forty-two bytes, one short of the record, must fail before any field is written; SubnetText
    // still empty shows no field was partly filled either.
    EXPECT_FALSE(ParseIPSetRecord(QByteArray::fromHex(SettingsRecord).chopped(1), texts));
    EXPECT_EQ(texts.MacText, "kept");
    EXPECT_EQ(texts.IpText, "1.2.3.4");
    EXPECT_EQ(texts.SubnetText, "");
    EXPECT_EQ(texts.ManagerAccessText[4], "Get ");
}

// The tables are large; they live on the heap. Every element starts at -1, a value no record
// byte gives, so elements a parse must not touch show up.
std::unique_ptr<DryContactTables> UntouchedTables() {
    auto tables = std::make_unique<DryContactTables>();
    for (auto& row : tables->table)
        row.fill(-1);
    for (auto& row : tables->map)
        row.fill(-1);
    return tables;
}

// The first n elements of a row, as a vector to compare with a case; n must not exceed the row's
// length.
std::vector<int> Head(const auto& row, int n) {
    return std::vector<int>(row.begin(), row.begin() + n);
}

TEST(ParseDryContact, StoresTheRecordOfItsContact) {
    struct Case {
        const char* what;
        const char* bytes;
        int contact;
        std::vector<int> table; // the leading elements the record writes
        std::vector<int> map;
    };
    // Layout traced from these cases: byte 0 is the contact number, then two bytes, the name
    // length, the name, MapCount and two bytes per mapped alarm. The table row takes everything
    // from the byte after the contact through MapCount. The map row takes MapCount and the alarm
    // pairs: "three mapped alarms" are six bytes after the 03.
    const Case cases[] = {
        {"a name and three mapped alarms; the trailing CRC is ignored",
         "03 01 01 04 50 55 4D 50 03 01 04 05 00 02 01 AB CD",
         3,
         {1, 1, 4, 0x50, 0x55, 0x4D, 0x50, 3},
         {3, 1, 4, 5, 0, 2, 1}},
        {"a Korean name in code page 949 is stored byte for byte",
         "01 01 02 06 C1 A4 B7 F9 B1 E2 00",
         1,
         {1, 2, 6, 0xC1, 0xA4, 0xB7, 0xF9, 0xB1, 0xE2, 0},
         {0}},
        {"no name", "05 02 01 00 01 05 01", 5, {2, 1, 0, 1}, {1, 5, 1}},
        {"contact 16 with a 27-byte name fills the whole row",
         "10 01 01 1B 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 55 56 57 58 59 5A 31 01 02 "
         "03",
         16,
         {1,    1,    27,   0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D,
          0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x31, 1},
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        auto tables = UntouchedTables();
        ASSERT_EQ(ParseDryContact(QByteArray::fromHex(c.bytes), *tables), c.contact) << c.what;
        // Contact n lands in row n - 1, and the parser's return value is that contact number.
        const int index = c.contact - 1;
        EXPECT_EQ(Head(tables->table[index], int(c.table.size())), c.table) << c.what;
        EXPECT_EQ(Head(tables->map[index], int(c.map.size())), c.map) << c.what;
        // When the run leaves the row short, the element right after it must still be -1; contact
        // 16's 27-byte name fills all the row's elements, so there is none to check.
        if (c.table.size() < size_t(DryContactTableWidth)) {
            EXPECT_EQ(tables->table[index][c.table.size()], -1) << c.what;
        }
        EXPECT_EQ(tables->map[index][c.map.size()], -1) << c.what;
        // Every other contact's row must still start with -1, proving a record touches only the
        // row of its own contact number.
        for (int other = 0; other < DryContactSlots; ++other) {
            if (other == index)
                continue;
            EXPECT_EQ(tables->table[other][0], -1) << c.what << ", contact " << other + 1;
            EXPECT_EQ(tables->map[other][0], -1) << c.what << ", contact " << other + 1;
        }
    }
}

TEST(ParseDryContact, NoMappedAlarmClearsOnlyTheCount) {
    auto tables = UntouchedTables();
    ASSERT_EQ(ParseDryContact(QByteArray::fromHex("02 01 01 03 41 42 43 02 01 04 00 02"), *tables), 2);
    // A second record for the same contact with MapCount 0 rewrites the table run but only map[0]:
    // the pairs 01 04 00 02 left by the first record stay behind.
    ASSERT_EQ(ParseDryContact(QByteArray::fromHex("02 01 02 02 41 42 00"), *tables), 2);
    EXPECT_EQ(Head(tables->table[1], 6), (std::vector<int>{1, 2, 2, 0x41, 0x42, 0}));
    EXPECT_EQ(Head(tables->map[1], 6), (std::vector<int>{0, 1, 4, 0, 2, -1}));
}

TEST(ParseDryContact, DroppedRecordsChangeNothing) {
    struct Case {
        const char* what;
        const char* bytes;
    };
    // Contacts 0 and 17 fall outside 1 to 16, 28 bytes is one more than a row's name fits, and
    // every cut leaves a field shorter than its length or count says.
    const Case cases[] = {
        {"contact 0", "00 01 01 01 41 00"},
        {"contact 17", "11 01 01 01 41 00"},
        {"a 28-byte name", "01 01 01 1C 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 55 56 57 "
                           "58 59 5A 31 32 00"},
        {"cut in the name", "01 01 01 04 41 42 43"},
        {"cut before MapCount", "01 01 01 02 41 42"},
        {"cut in the alarm indexes", "01 01 01 00 03 01 02 03 00 01"},
        {"cut in the header", "01 01 01"},
        {"nothing", ""},
    };
    for (const Case& c : cases) {
        auto tables = UntouchedTables();
        const auto before = UntouchedTables();
        EXPECT_EQ(ParseDryContact(QByteArray::fromHex(c.bytes), *tables), 0) << c.what;
        // Comparing both whole tables with a fresh untouched copy proves a dropped record writes
        // nothing, not even the bytes before the cut.
        EXPECT_TRUE(tables->table == before->table && tables->map == before->map) << c.what;
    }
}

} // namespace
} // namespace qvn
