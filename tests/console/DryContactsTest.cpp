// The dry contacts as bytes: the frame that writes one, the mode a contact is shown in, its
// mapping read from and written to the tables, and a record that does not fit the tables
// dropped with a trace line.
#include "console/core/DryContacts.h"
#include "RecordingHost.h"
#include "console/core/ModbusFrame.h"
#include "console/core/ReplyDispatcher.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/text/Cp949.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

namespace qvn {

// Google Test calls this to print a MappedAlarm in a failed expectation, as "(group, index)". It
// sits in namespace qvn so that argument-dependent lookup finds it beside the type.
inline void PrintTo(const MappedAlarm& alarm, std::ostream* os) {
    *os << '(' << alarm.group << ", " << alarm.index << ')';
}

namespace {

// Builds a mapping row from its leading elements; every later element stays zero.
std::array<int, DryContactMapWidth> MapRow(std::initializer_list<int> elements) {
    std::array<int, DryContactMapWidth> row{};
    std::copy(elements.begin(), elements.end(), row.begin());
    return row;
}

TEST(DryContactFrame, CarriesTheContactItsNameAndItsMapping) {
    struct Case {
        const char* what;
        int contact;
        ContactMode mode;
        QByteArray name;
        std::array<int, DryContactMapWidth> map;
        const char* frame;
    };
    // The hex strings' spaces only group bytes and are skipped by fromHex. In the first case, the
    // length field 000f counts the 15 bytes after it: 01 07, contact 03, use 01, type 01, name
    // length 04, the 4 name bytes, then the 5 map bytes 02 01 04 00 02. Normal close sends use 1
    // type 1, normal open use 1 type 2.
    const Case cases[] = {
        {"normal close, two mapped alarms", 3, ContactMode::NormalClose, QByteArray::fromHex("50554d50"),
         MapRow({2, 1, 4, 0, 2}), "0164000f0107030101045055 4d50020104 0002"},
        {"normal open, nothing mapped: a single 00", 2, ContactMode::NormalOpen, "AB",
         MapRow({0, 3, 3, 1, 1}), "01640009010702010202414200"},
        {"not used sends use 2 and type 1", 5, ContactMode::NotUsed, "X", MapRow({1, 5, 1}),
         "0164000a01070502010158 010501"},
        {"Korean name as its code page 949 bytes", 1, ContactMode::NormalClose,
         ToCp949(QStringLiteral("펌프3")), MapRow({0}), "0164000c0107010101 05 c6dfc7c133 00"},
        {"empty name", 4, ContactMode::NormalOpen, "", MapRow({0}), "01640007010704010200 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DryContactFrame(c.contact, c.mode, c.name, c.map), QByteArray::fromHex(c.frame));
    }
}

// DryAlarm sends the row's elements after the count, count times two of them. So {2,1,4,0,2,9}
// gives 01 04 00 02, and the trailing 9 is dropped.
TEST(DryContactFrame, MapCountZeroSendsNothingOfWhatTheRowStillHolds) {
    const auto row = MapRow({0, 1, 2, 3, 4});
    EXPECT_EQ(DryAlarm(row), QByteArray());
    EXPECT_EQ(DryAlarm(MapRow({2, 1, 4, 0, 2, 9})), QByteArray::fromHex("01040002"));
}

TEST(ShownContactMode, UseBitFirstThenTheContactType) {
    struct Case {
        int reg39;
        int contact;
        int type;
        ContactMode shown;
    };
    // A contact's use bit is in the high byte: contact 1 is 0x0100 and contact 5 is 0x1000. The
    // low byte never marks a contact as used. With the bit set, type 1 shows normal close and any
    // other type shows normal open.
    const Case cases[] = {
        {0x0100, 1, 1, ContactMode::NormalClose}, {0x0100, 1, 2, ContactMode::NormalOpen},
        {0x0100, 2, 1, ContactMode::NotUsed},     {0x1000, 5, 0, ContactMode::NormalOpen},
        {0x00FF, 3, 1, ContactMode::NotUsed},     {0x1F00, 3, 1, ContactMode::NormalClose},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownContactMode(c.reg39, c.contact, c.type), c.shown)
            << std::hex << c.reg39 << " contact " << c.contact;
}

TEST(DryContactMapping, StoredAndReadBackAndCopiedByItsCount) {
    std::array<int, DryContactMapWidth> row{};
    row.fill(7);
    // A row holds the count, then the groups, then the indexes. {1,0},{3,1} is stored as 2, 1,3,
    // 0,1, and element 5 keeps its 7.
    StoreMapping({{1, 0}, {3, 1}}, row);
    EXPECT_EQ(QList<int>(row.begin(), row.begin() + 6), (QList<int>{2, 1, 3, 0, 1, 7}));
    EXPECT_EQ(MappedAlarms(row), (QList<MappedAlarm>{{1, 0}, {3, 1}}));
    // An empty mapping writes only the count 0.
    StoreMapping({}, row);
    EXPECT_EQ(row[0], 0);
    EXPECT_TRUE(MappedAlarms(row).isEmpty());

    std::array<int, DryContactMapWidth> copy{};
    copy.fill(9);
    // Only count*2+1 elements are copied: 5 for a count of 2, so copy[5] keeps its 9.
    CopyMapping(MapRow({2, 3, 1, 1, 0, 5}), copy);
    EXPECT_EQ(QList<int>(copy.begin(), copy.begin() + 6), (QList<int>{2, 3, 1, 1, 0, 9}));

    // A count the row cannot hold is bounded by it.
    std::array<int, 5> small{200, 1, 2, 0, 1};
    // In a 5-element row, 200 is cut to (5-1)/2 = 2 alarms.
    EXPECT_EQ(MappedAlarms(small), (QList<MappedAlarm>{{1, 0}, {2, 1}}));
}

TEST(DryContactName, TheNameBytesOfATableRow) {
    std::array<int, DryContactTableWidth> row{};
    // The name length sits at index 2 and the name bytes start at index 3.
    const int bytes[] = {1, 1, 4, 0xC6, 0xDF, 'A', '-', 0};
    std::copy(std::begin(bytes), std::end(bytes), row.begin());
    EXPECT_EQ(DryContactName(row), QByteArray::fromHex("c6df412d"));
    row[2] = 99; // bounded by the row
    EXPECT_EQ(DryContactName(row).size(), DryContactTableWidth - 3);
}

// A record the tables cannot hold is dropped, traced, and asked again; nothing is written.
TEST(DryContactRecordReply, RecordThatDoesNotFitIsDroppedAndTraced) {
    QList<QByteArray> trace;
    // The lambda captures trace by reference, so the sink is cleared again at the end of the test.
    SetTraceSink([&trace](const QByteArray& line) { trace << line; });
    MainState state;
    test::RecordingHost host{state};
    ReplyDispatcher dispatcher{state, host};
    test::RecordingNotifier boxes;
    state.RectMode = rect_mode::DryContacts;
    // A record number other than 0, so a record that was taken would show as a change.
    state.ConfigRecordNo = 3;
    const struct {
        const char* what;
        QByteArray record;
    } cases[] = {
        {"contact 17", QByteArray::fromHex("110101024142 00")},
        {"contact 0", QByteArray::fromHex("000101024142 00")},
        {"a 28-byte name", QByteArray::fromHex("0301011c") + QByteArray(28, 'A') + QByteArray(1, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        const DryContactTables before = state.DryContacts;
        state.ReplyFunction = 0x64;
        // The length counts the record plus the two selector bytes 01 06. The 7-byte "contact 17"
        // record gives a length of 9.
        state.RecvData = IntToBytes(int(c.record.size()) + 2) + QByteArray::fromHex("0106") + c.record;
        dispatcher.DispatchReply();
        EXPECT_EQ(state.DryContacts.table, before.table);
        EXPECT_EQ(state.DryContacts.map, before.map);
        EXPECT_EQ(state.ConfigRecordNo, 3);
        // Exactly one trace line per dropped record, because trace is cleared before each case.
        ASSERT_EQ(trace.size(), 1);
        EXPECT_TRUE(trace[0].startsWith("Dry-contact record dropped: ")) << trace[0].toStdString();
    }
    SetTraceSink({});
}

} // namespace
} // namespace qvn
