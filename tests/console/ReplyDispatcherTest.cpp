/*
 * Drives ReplyDispatcher::DispatchReply with hand-made replies and checks what it changes in the
 * shared MainState, which host calls it makes and which boxes it shows. The fixture wires one
 * state to a RecordingHost and the dispatcher, and dispatch fills the reply function and data as a
 * receiver would. Read replies begin with a one-byte byte count; the other functions begin with a
 * two-byte length followed by that many bytes, then a sub-operation, record fields or a result
 * byte. The tests cover the connect sequence, acknowledgements of sent records, history downloads
 * and replies whose counts do not fit their frame.
 */
#include "console/core/ReplyDispatcher.h"
#include "RecordingHost.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// A dry-contact record: number, use, type, name, no mapped alarm.
QByteArray dryContact(int number) {
    // Seven bytes: number, use 1, type 1, name length 2, the name, and 0 for no alarm; with the
    // two bytes before it a record reply has length 9.
    QByteArray record;
    record.append(char(number)).append(char(1)).append(char(1)).append(char(2)).append("AB").append(char(0));
    return record;
}

class ReplyDispatcherTest : public ::testing::Test {
protected:
    // Hands a reply (function code, data after it) to the dispatcher as a receiver would.
    void dispatch(int function, const QByteArray& data) {
        // DispatchReply reads both fields, so they are set before it runs.
        state.ReplyFunction = function;
        state.RecvData = data;
        dispatcher.DispatchReply();
    }

    // The state comes first because the host and the dispatcher both hold references to it.
    MainState state;
    test::RecordingHost host{state};
    ReplyDispatcher dispatcher{state, host};
    test::RecordingNotifier boxes;
};

TEST_F(ReplyDispatcherTest, ReadRepliesDecodeOnlyTheBlockDueWithItsByteCount) {
    struct Case {
        const char* what;
        int index;
        QByteArray data;
        const char* call;
        int indexAfter;
    };
    // Byte count 0xFE is 254 bytes, 127 registers, the block 0 poll; 0x66 is 102 bytes, 51
    // registers (0x33), the block 1 poll.
    const QByteArray block0 = "\xfe" + QByteArray(254, '\0');
    const QByteArray block1 = "\x66" + QByteArray(102, '\0');
    // A reply is decoded only when its byte count is the due block's and the data holds exactly
    // that many bytes; a decoded block moves the index 0 to 1 or 1 to 0, while any other reply
    // leaves the index where it was.
    const Case cases[] = {
        {"block 0 due", 0, block0, "Status_Display 254", 1},
        {"block 0 with a byte after its registers", 0, block0 + "cc", nullptr, 0},
        {"block 0 while block 1 is due", 1, block0, nullptr, 1},
        {"block 1 due", 1, block1, "NetBlock_Display 102", 0},
        {"block 1 while block 0 is due", 0, block1, nullptr, 0},
        {"byte count of neither block", 0, hex("02000a"), nullptr, 0},
        {"block 0 cut short", 0, block0.left(200), nullptr, 0},
        {"no byte count at all", 0, QByteArray(), nullptr, 0},
    };
    for (const Case& c : cases) {
        state.ReadBlockIndex = c.index;
        dispatch(0x04, c.data);
        EXPECT_EQ(host.take(), c.call ? QStringList{c.call} : QStringList{}) << c.what;
        EXPECT_EQ(state.ReadBlockIndex, c.indexAfter) << c.what;
    }
}

TEST_F(ReplyDispatcherTest, ConnectSequenceStepsOnlyFromTheStateThatAsked) {
    // Length 0x11 is 17: d1 01, sub-operation 01, then 15 information bytes, stored from
    // ControllerInfo[0].
    const QByteArray info = hex("00110101") + QByteArray(15, '\x07');
    dispatch(0x64, info);
    EXPECT_EQ(state.RectMode, rect_mode::DryContacts);
    // Index 6 is the dry-contact sub-operation, and record 1 is asked next.
    EXPECT_EQ(state.ReadBlockIndex, 6);
    EXPECT_EQ(state.ConfigRecordNo, 1);
    EXPECT_EQ(state.ControllerInfo[0], 7);

    for (int n = 1; n <= 5; ++n) {
        dispatch(0x64, hex("00090106") + dryContact(n));
        // Records 1 to 4 each move to the next; record 5 stays at 5 and the sequence goes on to
        // the network settings.
        EXPECT_EQ(state.ConfigRecordNo, n < 5 ? n + 1 : 5);
    }
    EXPECT_EQ(state.RectMode, rect_mode::NetworkSettings);
    EXPECT_EQ(state.ProgressStep, 6);

    // Length 0x2c is 44: sub-operation 01 and 43 setting bytes. Its decode ends the sequence in
    // polling from block 0, and each address byte shows as at least two digits, "01".
    dispatch(0x47, hex("002c01") + QByteArray(43, '\x01'));
    EXPECT_EQ(state.RectMode, rect_mode::Poll);
    EXPECT_EQ(state.ReadBlockIndex, 0);
    EXPECT_EQ(state.IPSetTexts.IpText, QByteArray("01.01.01.01"));

    // Late repeats of each reply leave polling alone.
    dispatch(0x64, info);
    dispatch(0x64, hex("00090106") + dryContact(5));
    dispatch(0x47, hex("002c01") + QByteArray(43, '\x01'));
    EXPECT_EQ(state.RectMode, rect_mode::Poll);
    EXPECT_EQ(state.ReadBlockIndex, 0);
    // A dialog holding the link must not be moved by a controller-information reply either.
    state.RectMode = rect_mode::DialogOwnsLink;
    dispatch(0x64, info);
    EXPECT_EQ(state.RectMode, rect_mode::DialogOwnsLink);
}

TEST_F(ReplyDispatcherTest, RecordOtherThanTheOneAskedIsStoredButDoesNotAdvance) {
    state.RectMode = rect_mode::DryContacts;
    state.ConfigRecordNo = 3;
    dispatch(0x64, hex("00090106") + dryContact(2));
    EXPECT_EQ(state.ConfigRecordNo, 3);
    // Row 1 is contact 2 with rows counted from zero, and column 2 is its name length.
    EXPECT_EQ(state.DryContacts.table[1][2], 2) << "name length of contact 2 stored";
}

TEST_F(ReplyDispatcherTest, DialogReReadEndsWithTheFifthRecord) {
    state.RectMode = rect_mode::DryContacts;
    // DialogRefresh marks a re-read asked by a dialog; after the fifth record it goes back to
    // polling rather than on to the network settings, and the host is told to end the dialog's
    // read.
    state.DialogRefresh = 1;
    state.ReadBlockIndex = 6;
    state.ConfigRecordNo = 5;
    dispatch(0x64, hex("00090106") + dryContact(5));
    EXPECT_EQ(state.RectMode, rect_mode::Poll);
    EXPECT_EQ(state.ReadBlockIndex, 0);
    EXPECT_EQ(state.DialogRefresh, 0);
    EXPECT_EQ(host.take(), QStringList{"endDialogRead"});
}

TEST_F(ReplyDispatcherTest, ShortRepliesDecodeNothing) {
    // Each reply is one step short: a length with no data, 14 instead of 15 information bytes, a
    // contact record cut to five bytes, 42 instead of 43 setting bytes, a length of 2 followed by
    // one byte, and a single byte without a full length.
    const struct {
        int function;
        QByteArray data;
    } cases[] = {
        {0x64, hex("0011")},
        {0x64, hex("00110101") + QByteArray(14, '\x01')},
        {0x64, hex("00090106") + dryContact(1).left(5)},
        {0x47, hex("002c")},
        {0x47, hex("002c01") + QByteArray(42, '\x01')},
        {0x41, hex("000201")},
        {0x44, hex("00")},
    };
    // In ControllerInfo mode a complete 64/1 reply would move the state, so an unchanged state
    // shows that the short one was refused.
    state.RectMode = rect_mode::ControllerInfo;
    for (const auto& c : cases) {
        const MainState before = state;
        dispatch(c.function, c.data);
        EXPECT_EQ(state.RectMode, before.RectMode) << c.data.toHex().toStdString();
        EXPECT_EQ(state.ProgressStep, before.ProgressStep) << c.data.toHex().toStdString();
        EXPECT_EQ(state.ControllerInfo, before.ControllerInfo);
        EXPECT_EQ(state.DryContacts.table, before.DryContacts.table);
        EXPECT_TRUE(host.take().isEmpty()) << c.data.toHex().toStdString();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ReplyDispatcherTest, UnknownFunctionsAndExceptionRepliesAreIgnored) {
    const MainState before = state;
    // 0x84 and 0xE4 are 0x04 and 0x64 with the high bit set, the Modbus exception form, and 0x83
    // is the exception form of 0x03; none of these, nor 0x03 itself, is handled.
    for (int function : {0x84, 0x83, 0x03, 0xE4})
        dispatch(function, hex("01"));
    EXPECT_EQ(state.RectMode, before.RectMode);
    EXPECT_TRUE(host.take().isEmpty());
}

// Each acknowledgement parses the record sent only when the copy is that record, once.
TEST_F(ReplyDispatcherTest, AcknowledgementsParseTheirOwnRecordOnce) {
    // Controller information: hardware version 3, date 24-11-5, serial 07 000042.
    state.SentFrameCopy = hex("0164000d010203000000180b050700002a");
    dispatch(0x64, hex("0003010201"));
    EXPECT_EQ(state.ControllerInfo[4], 3);
    EXPECT_EQ(state.ControllerInfo[14], 0x2a);
    EXPECT_TRUE(state.SentFrameCopy.isEmpty());
    // A marker value: a second parse would overwrite it with 3.
    state.ControllerInfo[4] = 9;
    dispatch(0x64, hex("0003010201")); // a duplicate: no parse, no second box
    EXPECT_EQ(state.ControllerInfo[4], 9);

    // Dry contact 2 sent; an acknowledgement for contact 4 does not parse it.
    state.SentFrameCopy = hex("01640009010702010202414200");
    // The ack names record 04 while the copy holds record 02, so the record is not stored; with 02
    // it is, use 1 in column 0 and type 2 in column 1.
    dispatch(0x64, hex("000401070401"));
    EXPECT_EQ(state.DryContacts.table[1][0], 0);
    dispatch(0x64, hex("000401070201"));
    EXPECT_EQ(state.DryContacts.table[1][0], 1);
    EXPECT_EQ(state.DryContacts.table[1][1], 2);

    // IP settings.
    state.SentFrameCopy = hex("0147002c02") + QByteArray(6, '\x0a') + hex("c0a83205") + QByteArray(33, '\0');
    // A network-settings ack has length 2: sub-operation 02 and result 01, with no d1 byte.
    dispatch(0x47, hex("000202") + hex("01"));
    EXPECT_EQ(state.IPSetTexts.IpText, QByteArray("192.168.50.05"));
    EXPECT_TRUE(state.SentFrameCopy.isEmpty());

    // One success box for each of the three records, with the text exactly as shown.
    EXPECT_EQ(boxes.texts(), QStringList(3, QStringLiteral(" Setting Sucess!!")));
}

// An acknowledgement shows its result only for the record a dialog sent: with no such record
// behind it (nothing sent, another record sent, or the success already reported) it shows
// nothing and changes nothing.
TEST_F(ReplyDispatcherTest, AcknowledgementResultsChooseTheBox) {
    const char* siteRecord = "0164000d010203000000180b050700002a";
    const char* contact1 = "01640009010701010202414200";
    const QByteArray ipRecord = hex("0147002c02") + QByteArray(44, '\0');
    const char* clearAlarms = "014100020103";
    struct Case {
        const char* what;
        QByteArray sent;
        int function;
        const char* data;
        const char* box;
    };
    // Result 01 shows success and 02 failure, any other result shows nothing, and an ack whose
    // kind, sub-operation or record differs from the copy shows nothing.
    const Case cases[] = {
        {"site record refused", hex(siteRecord), 0x64, "0003010202", " Setting Fail!!"},
        {"site record, unknown result", hex(siteRecord), 0x64, "0003010203", nullptr},
        {"site acknowledgement, nothing sent", {}, 0x64, "0003010201", nullptr},
        {"site acknowledgement, a contact sent", hex(contact1), 0x64, "0003010201", nullptr},
        {"contact refused", hex(contact1), 0x64, "000401070102", " Setting Fail!!"},
        {"contact acknowledgement, nothing sent", {}, 0x64, "000401070101", nullptr},
        {"IP record refused", ipRecord, 0x47, "00020202", " Setting Fail!!"},
        {"IP record, unknown result", ipRecord, 0x47, "00020209", nullptr},
        {"IP acknowledgement, nothing sent", {}, 0x47, "00020201", nullptr},
        {"alarm history cleared", hex(clearAlarms), 0x41, "0003010301", " Setting Sucess!!"},
        {"alarm history clear refused", hex(clearAlarms), 0x41, "0003010302", " Setting Fail!!"},
        {"clear of another history", hex(clearAlarms), 0x41, "0003020301", nullptr},
        {"clear acknowledgement, nothing sent", {}, 0x41, "0003010301", nullptr},
    };
    for (const Case& c : cases) {
        boxes.clear();
        state.SentFrameCopy = c.sent;
        const ControllerInfoRecord info = state.ControllerInfo;
        dispatch(c.function, hex(c.data));
        EXPECT_EQ(boxes.texts(), c.box ? QStringList{c.box} : QStringList{}) << c.what;
        // A refused or unknown result must not store the sent record.
        EXPECT_EQ(state.ControllerInfo, info) << c.what;
    }

    // After the success the same acknowledgement again shows nothing.
    state.SentFrameCopy = hex(clearAlarms);
    boxes.clear();
    dispatch(0x41, hex("0003010301"));
    // The first success clears the copy, so the repeat finds no record behind it.
    dispatch(0x41, hex("0003010301"));
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
}

TEST_F(ReplyDispatcherTest, HistoryCountAndRecordsMoveTheDownloadOn) {
    state.HistoryActive = 1;
    state.HistoryKind = 1;
    state.RectMode = rect_mode::HistoryCount;
    state.AutoRequest = 1;
    // Length 4: kind 01, sub-operation 01, count 0000. A count of zero goes back to polling, stops
    // the automatic requests and tells the operator there is no history.
    dispatch(0x41, hex("000401010000"));
    EXPECT_EQ(host.take(), QStringList{"Log_Count 1"});
    EXPECT_EQ(state.RectMode, rect_mode::Poll);
    EXPECT_EQ(state.AutoRequest, 0);
    EXPECT_EQ(boxes.texts(), QStringList{"No History data"});
    EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Message);

    host.historyTotal = 3;
    state.HistoryIndex = 1;
    state.HistoryKind = 2;
    state.RectMode = rect_mode::HistoryCount;
    // With a count of 3 the download asks for its first record at a 40 ms tick.
    dispatch(0x41, hex("000402010003"));
    EXPECT_EQ(host.take(), (QStringList{"Log_Count 2", "interval 40"}));
    EXPECT_EQ(state.RectMode, rect_mode::HistoryFirstRecord);

    // Length 5: kind 02, sub-operation 02, then three record bytes; after the first record the
    // download goes on at a 30 ms tick.
    dispatch(0x41, hex("00050202aabbcc"));
    EXPECT_EQ(host.take(), (QStringList{"Log_Receive", "interval 30"}));
    EXPECT_EQ(state.RectMode, rect_mode::HistoryNextRecord);
}

// A count that no download waits for (the window was closed, or the count request was answered
// twice) is traced and changes nothing: it must not take polling over.
TEST_F(ReplyDispatcherTest, HistoryCountOnlyWhileADownloadWaitsForIt) {
    struct Case {
        const char* what;
        int active;
        quint8 mode;
        const char* reply;
        bool taken;
    };
    // Only the last three cases wait for a count, and of those only a count of the same kind with
    // all its bytes is taken; every other case leaves one trace line and no call.
    const Case cases[] = {
        {"window closed, polling", 0, rect_mode::Poll, "000401010003", false},
        {"window open, count already taken", 1, rect_mode::HistoryNextRecord, "000401010003", false},
        {"after a count of 0", 1, rect_mode::Poll, "000401010003", false},
        {"count awaited", 1, rect_mode::HistoryCount, "000401010003", true},
        {"count awaited, reply without its count", 1, rect_mode::HistoryCount, "00030101", false},
        {"count awaited, count of another history", 1, rect_mode::HistoryCount, "000403010003", false},
    };
    state.HistoryKind = 1;
    QStringList traces;
    // The sink writes into a local list, so it is reset at the end of the test to stop later tests
    // writing into a list that no longer exists.
    SetTraceSink([&](const QByteArray& line) { traces << QString::fromUtf8(line); });
    host.historyTotal = 3;
    for (const Case& c : cases) {
        state.HistoryActive = c.active;
        state.RectMode = c.mode;
        traces.clear();
        dispatch(0x41, hex(c.reply));
        EXPECT_EQ(host.take(), c.taken ? (QStringList{"Log_Count 1", "interval 40"}) : QStringList{})
            << c.what;
        EXPECT_EQ(state.RectMode, c.taken ? rect_mode::HistoryFirstRecord : c.mode) << c.what;
        EXPECT_EQ(traces.size(), c.taken ? 0 : 1) << c.what;
    }
    SetTraceSink({});
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// A record reply moves the state on only while its download runs.
TEST_F(ReplyDispatcherTest, HistoryRecordMovesOnOnlyWhileItsDownloadRuns) {
    state.HistoryKind = 1;
    state.HistoryTotal = 3;
    state.HistoryIndex = 1;
    state.HistoryActive = 0;
    state.RectMode = rect_mode::Poll;
    // Outside a download the record is still shown, with RecvData cut to the record bytes after
    // the kind and sub-operation, but the state does not move.
    dispatch(0x41, hex("00050102aabbc1"));
    EXPECT_EQ(host.take(), QStringList{"Log_Receive"});
    EXPECT_EQ(state.RectMode, rect_mode::Poll);
    EXPECT_EQ(state.RecvData, hex("aabbc1"));

    state.HistoryActive = 1;
    state.RectMode = rect_mode::HistoryFirstRecord;
    dispatch(0x41, hex("00040102aabb"));
    EXPECT_EQ(host.take(), (QStringList{"Log_Receive", "interval 30"}));
    EXPECT_EQ(state.RecvData, hex("aabb"));
    EXPECT_EQ(state.RectMode, rect_mode::HistoryNextRecord);

    // A record of another history is not this download's: no row, no state moved.
    state.RectMode = rect_mode::HistoryFirstRecord;
    // Kind 03 is not the running download's kind 1.
    dispatch(0x41, hex("00040302aabb"));
    EXPECT_TRUE(host.take().isEmpty());
    EXPECT_EQ(state.RectMode, rect_mode::HistoryFirstRecord);
}

TEST_F(ReplyDispatcherTest, RectifierTableStartsAtRowOne) {
    // Length 2: d1 01 and one unit byte 0xff; the table is filled from row 1.
    dispatch(0x44, hex("000201ff"));
    EXPECT_EQ(state.RectRow, 1);
    EXPECT_EQ(host.take(), QStringList{"ParseRectTable"});
}

// A reply's byte count or length field must fit the frame it came in: one that leaves bytes of
// the frame to no field, or claims bytes the frame does not hold, makes a bad frame. Each function's
// decoder would otherwise read data from outside its frame (a block 0 poll answered by
// "0003 01 04 FE" and 254 bytes after it showed those bytes). Nothing is decoded, no state moves,
// no box is shown.
TEST_F(ReplyDispatcherTest, CountsThatDoNotFitTheFrameDecodeNothing) {
    const QByteArray controllerInfoFrame = hex("0164000d010203000000180b050700002a");
    const QByteArray dryContactFrame = hex("016400090107") + dryContact(3);
    const QByteArray ipFrame = hex("0147002c02") + QByteArray(43, '\x05');
    const QByteArray clearFrame = hex("014100020103");
    struct Case {
        const char* what;
        int function;
        QByteArray data;
        QByteArray sentFrame; // the record a dialog sent, for an acknowledgement
    };
    const Case cases[] = {
        {"04: a byte count shorter than the registers after it",
         0x04,
         "\xfe" + QByteArray(254, '\x03') + QByteArray(2, '\x03'),
         {}},
        {"64/1: controller information after a length of two",
         0x64,
         hex("00020101") + QByteArray(15, '\x07'),
         {}},
        {"64/1: a length longer than the record", 0x64, hex("00200101") + QByteArray(15, '\x07'), {}},
        {"64/6: a dry-contact record after a length of two", 0x64, hex("00020106") + dryContact(1), {}},
        {"64/2: the result after a length of two", 0x64, hex("0002010201"), controllerInfoFrame},
        {"64/7: the result after a length of three", 0x64, hex("000301070301"), dryContactFrame},
        {"47/1: network settings after a length of one", 0x47, hex("000101") + QByteArray(43, '\x01'), {}},
        {"47/2: the result after a length of one", 0x47, hex("00010201"), ipFrame},
        {"44: the units after a length of one", 0x44, hex("000101") + QByteArray(40, '\x01'), {}},
        {"41/2: a record after a length of two", 0x41, hex("00020102") + QByteArray(24, '\x01'), {}},
        {"41/3: the result after a length of two", 0x41, hex("0002010301"), clearFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same state, set so that a well-formed reply would have moved
        // it: a count awaited, a download running and, for acknowledgements, the record that was
        // sent.
        state.RectMode = rect_mode::ControllerInfo;
        state.ReadBlockIndex = 0;
        state.HistoryKind = 1;
        state.HistoryActive = 1;
        state.HistoryTotal = 3;
        state.HistoryIndex = 1;
        state.SentFrameCopy = c.sentFrame;
        const MainState before = state;
        dispatch(c.function, c.data);
        EXPECT_TRUE(host.take().isEmpty());
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_EQ(state.RectMode, before.RectMode);
        EXPECT_EQ(state.ReadBlockIndex, before.ReadBlockIndex);
        EXPECT_EQ(state.ProgressStep, before.ProgressStep);
        EXPECT_EQ(state.ControllerInfo, before.ControllerInfo);
        EXPECT_EQ(state.DryContacts.table, before.DryContacts.table);
        EXPECT_EQ(state.IPSetTexts.IpText, before.IPSetTexts.IpText);
        EXPECT_EQ(state.SentFrameCopy, before.SentFrameCopy);
    }
}

} // namespace
} // namespace qvn
