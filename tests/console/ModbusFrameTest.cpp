/*
 * Checks the frame-building helpers against fixed byte strings: the CRC-16 that closes RTU frames,
 * the RTU and TCP framings of a PDU, high-byte-first 16-bit encoding, the layout of each request
 * PDU and the wrapping transaction counter. Each expected frame is written as hex text and turned
 * into bytes by the local hex helper, so a case reads as the bytes would appear on the wire.
 */
#include "console/core/ModbusFrame.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

TEST(Crc16, ModbusCheckValueAndEmptyInput) {
    // "123456789" giving 0x4B37 is the published check value of CRC-16/MODBUS; the second argument
    // is a byte count, so a count of zero leaves the initial 0xFFFF whatever the buffer holds, and
    // a count of 6 ignores the trailing ffff.
    EXPECT_EQ(Crc16("123456789"), 0x4B37);
    EXPECT_EQ(Crc16(QByteArray(), 0), 0xFFFF);
    EXPECT_EQ(Crc16(hex("010400"), 0), 0xFFFF);
    EXPECT_EQ(Crc16(hex("01040001007fffff"), 6), Crc16(hex("01040001007f")));
}

TEST(RtuFrame, AppendsCrcLowByteFirst) {
    struct Case {
        QByteArray pdu;
        const char* frame;
    };
    // An RTU frame is the PDU followed by its CRC low byte first: for 01040001007f the CRC is
    // 0x2AE0, appended as e0 2a.
    for (const Case& c : {Case{ReadInputPdu(0x0001, 0x007F), "01040001007fe02a"},
                          Case{WriteSinglePdu(55, 10), "01060037000ab803"}}) {
        EXPECT_EQ(RtuFrame(c.pdu), hex(c.frame));
        EXPECT_TRUE(RtuCrcMatches(hex(c.frame)));
    }
    // Changing only the last CRC byte must fail, and a one-byte frame, too short to hold a CRC,
    // must be refused.
    EXPECT_FALSE(RtuCrcMatches(hex("01040001007fe02b")));
    EXPECT_FALSE(RtuCrcMatches(hex("01")));
}

TEST(IntToBytes, HighByteFirst) {
    struct Case {
        int value;
        const char* bytes;
    };
    // 300 is 0x012C, so it becomes 01 2c; 65535 is the largest value that fits the two bytes.
    for (const Case& c : {Case{0, "0000"}, Case{1, "0001"}, Case{300, "012c"}, Case{0x1001, "1001"},
                          Case{65531, "fffb"}, Case{65535, "ffff"}})
        EXPECT_EQ(IntToBytes(c.value), hex(c.bytes)) << c.value;
}

TEST(RequestPdus, EveryRequestLayout) {
    struct Case {
        const char* what;
        QByteArray pdu;
        const char* expected;
    };
    // Every PDU is address 01, function, a two-byte length counting the data bytes, then the data:
    // "016400020101" has length 2 for d1 and d2. AbsentByte drops that byte and the length shrinks
    // with it. The count request carries no index, while record 300 carries its index as two
    // bytes, 01 2c, giving length 4.
    const Case cases[] = {
        {"block 0 poll", ReadInputPdu(0x0001, 0x007F), "01040001007f"},
        {"block 1 poll", ReadInputPdu(0x1001, 0x0033), "010410010033"},
        {"register write", WriteSinglePdu(49, 543), "01060031021f"},
        {"controller information", CommandPdu(0x64, 1, 1, AbsentByte), "016400020101"},
        {"dry-contact record 3", CommandPdu(0x64, 1, 6, 3), "01640003010603"},
        {"network settings", CommandPdu(0x47, 1, AbsentByte, AbsentByte), "0147000101"},
        {"d3 without d2 takes its place", CommandPdu(0x64, 1, AbsentByte, 7), "016400020107"},
        {"data bytes are cut to 8 bits", CommandPdu(0x44, 0x101, AbsentByte, AbsentByte), "0144000101"},
        {"history count", BlockCommandPdu(1, 0x41, 2, 1, 0), "014100020201"},
        {"history record 300", BlockCommandPdu(1, 0x41, 1, 2, 300), "01410004010201 2c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pdu, QByteArray::fromHex(QByteArray(c.expected).replace(' ', ""))) << c.what;
}

TEST(TcpFrame, HeaderCarriesIdProtocolAndPduLength) {
    // The header is the transaction id, protocol 0000 and the PDU's byte count, here 0006 for the
    // six-byte PDU, followed by the PDU itself with no CRC.
    EXPECT_EQ(TcpFrame(1, CommandPdu(0x64, 1, 1, AbsentByte)), hex("000100000006016400020101"));
    EXPECT_EQ(TcpFrame(0xFFFF, ReadInputPdu(1, 127)), hex("ffff0000000601040001007f"));
}

TEST(TransactionId, CountsUpAndWrapsToZero) {
    EXPECT_EQ(NextTransactionId(0), 1);
    EXPECT_EQ(NextTransactionId(0xFFFE), 0xFFFF);
    // The id after 0xFFFF wraps back to 0.
    EXPECT_EQ(NextTransactionId(0xFFFF), 0);
}

} // namespace
} // namespace qvn
