/*
 * Checks the UDP frame helpers byte by byte: integers are written high byte first and read back
 * unsigned. It covers the request frames with their 16-bit sequence number, setting frames that
 * put their payload straight after an 8-byte head, and the reply code read from bytes four to
 * seven.
 */
#include "udpconsole/core/UdpFrames.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qvn::udp {
namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Only the low width bytes of the value are written: 0x12345 at width 2 keeps 0x2345, 65536 gives
// 00 00, and 300 at width 1 keeps 0x2C.
TEST(UdpBytesTest, IntToBytesHighByteFirstEachByteModulo256) {
    struct Case {
        int value;
        int width;
        const char* bytes;
    };
    for (const Case& c :
         {Case{0, 2, "0000"}, Case{255, 2, "00ff"}, Case{256, 2, "0100"}, Case{300, 2, "012c"},
          Case{65535, 2, "ffff"}, Case{65536, 2, "0000"}, Case{0x12345, 2, "2345"}, Case{2, 1, "02"},
          Case{300, 1, "2c"}, Case{0x00421253, 4, "00421253"}}) {
        EXPECT_EQ(IntToBytes(c.value, c.width), hex(c.bytes)) << c.value << " width " << c.width;
    }
}

// Bytes past the width are ignored and a high bit gives no negative value ("fffe" is 65534). A
// text shorter than the width reads as if padded with zeros at its end: "ff" at width 2 gives
// 0xFF00.
TEST(UdpBytesTest, BytesToIntIsUnsignedAndReadsOnlyItsWidth) {
    struct Case {
        const char* bytes;
        int width;
        int value;
    };
    for (const Case& c :
         {Case{"fffe", 2, 65534}, Case{"012c", 2, 300}, Case{"012cff", 2, 300}, Case{"80", 1, 128},
          Case{"ff00", 1, 255}, Case{"0000", 2, 0}, Case{"ff", 2, 0xff00}}) {
        EXPECT_EQ(BytesToInt(hex(c.bytes), c.width), c.value) << c.bytes << " width " << c.width;
    }
}

// The sequence number fills bytes eight and nine, and two zero bytes end the frame.
TEST(UdpFramesTest, StatusRequestCarriesTheSequenceNumber) {
    EXPECT_EQ(StatusRequestFrame(0), hex("ccccaaaa0042125300000000"));
    EXPECT_EQ(StatusRequestFrame(1), hex("ccccaaaa0042125300010000"));
}

// The counter runs to 0xFFFFF, the wire carries its low 16 bits: both wraps read 00 00 next.
TEST(UdpFramesTest, SequenceNumberWrapsOnTheWireAndInTheCounter) {
    struct Case {
        int seq;
        int next;
        const char* wire;
        const char* nextWire;
    };
    for (const Case& c : {Case{0xFFFF, 0x10000, "ffff", "0000"}, Case{0xFFFFF, 0, "ffff", "0000"},
                          Case{0x1002C, 0x1002D, "002c", "002d"}}) {
        // 0xFFFF steps on to 0x10000 while 0xFFFFF wraps to 0; either way the next frame carries
        // 00 00, since only the low 16 bits go out.
        EXPECT_EQ(NextFrameSeq(c.seq), c.next) << c.seq;
        EXPECT_EQ(StatusRequestFrame(c.seq).mid(8, 2), hex(c.wire)) << c.seq;
        EXPECT_EQ(LogRequestFrame(c.next, LogSubCount, 0).mid(8, 2), hex(c.nextWire)) << c.seq;
    }
}

// A log request is the head, the two sequence bytes, a sub-code byte and a two-byte argument:
// record 299 goes out as 01 2b, record 65534 as ff fe.
TEST(UdpFramesTest, LogRequests) {
    EXPECT_EQ(LogRequestFrame(5, LogSubCount, 0), hex("ccccaaaa00123456000501"
                                                      "0000"));
    EXPECT_EQ(LogRequestFrame(6, LogSubRecord, 299), hex("ccccaaaa00123456000602"
                                                         "012b"));
    EXPECT_EQ(LogRequestFrame(6, LogSubRecord, 65534).right(3), hex("02fffe"));
}

// Setting frames: the payload follows the code unchanged, without a sequence number.
TEST(UdpFramesTest, SettingFramesCarryThePayloadAfterTheCode) {
    struct Case {
        quint32 command;
        int payloadSize;
        const char* head;
    };
    for (const Case& c :
         {Case{code::CmdIpSet, 12, "ccccaaaa00987654"}, Case{code::CmdAclSet, 53, "ccccaaaa00983210"},
          Case{code::CmdAlarmSet, 10, "ccccaaaa00981234"},
          Case{code::CmdOperateSet, 34, "ccccaaaa00985678"}}) {
        QByteArray payload;
        for (int i = 0; i < c.payloadSize; ++i)
            payload.append(char(0xF0 + i % 16));
        const QByteArray frame = SettingFrame(c.command, payload);
        EXPECT_EQ(frame.size(), 8 + c.payloadSize) << c.head;
        EXPECT_EQ(frame.left(8), hex(c.head));
        EXPECT_EQ(frame.mid(8), payload) << c.head;
    }
    EXPECT_EQ(SettingFrame(code::CmdAlarmSet, hex("01020304050607080900")), hex("ccccaaaa00981234"
                                                                                "01020304050607080900"));
}

// A frame shorter than eight bytes gives code 0, and the first four bytes are not checked.
TEST(UdpFramesTest, ReplyCodeIsBytesFourToSevenWhateverTheMagic) {
    EXPECT_EQ(ReplyCode(hex("0000000000421225")), code::AckStatus);
    EXPECT_EQ(ReplyCode(hex("ccccaaaa00123478"
                            "01000a")),
              code::AckLog);
    EXPECT_EQ(ReplyCode(hex("ffffffff80000001")), 0x80000001u);
    EXPECT_EQ(ReplyCode(hex("ccccaaaa004212")), 0u);
}

} // namespace
} // namespace qvn::udp
