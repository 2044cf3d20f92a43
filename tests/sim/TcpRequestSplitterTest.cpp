/*
 * Feeds a TcpRequestSplitter the given reads one after another. It then checks which requests come
 * out, by transaction id, and whether the splitter ends up broken. For every request, the frame
 * after the header must equal its pdu, and the pdu's size must match the low byte of the frame's
 * length field.
 */
#include "Hex.h"

#include "tools/controller-sim/TcpRequestSplitter.h"

#include "RowName.h"

#include <gtest/gtest.h>

#include <vector>

namespace sim {
namespace {

using sim::PrintTo;

// Two complete 12-byte requests with transaction ids 1 and 2 and length field 6, so splitting and
// joining them gives known boundaries.
const QByteArray ReadInfo = Hex("00 01 00 00 00 06 01 64 00 02 01 01");
const QByteArray Poll = Hex("00 02 00 00 00 06 01 04 00 01 00 7F");

struct TcpCase {
    const char* name;
    std::vector<QByteArray> reads;
    std::vector<quint16> transactionIds; // of the requests that came out, in order
    bool broken;
};

class TcpRequestSplitting : public ::testing::TestWithParam<TcpCase> {};

TEST_P(TcpRequestSplitting, RequestsFollowTheirHeaders) {
    TcpRequestSplitter splitter;
    std::vector<quint16> ids;
    for (const QByteArray& read : GetParam().reads) {
        for (const TcpRequest& request : splitter.feed(read)) {
            ids.push_back(request.transactionId);
            EXPECT_EQ(request.frame.mid(TcpRequestSplitter::HeaderSize), request.pdu);
            // Only the low byte is compared, which holds because every pdu that comes out below is
            // under 256 bytes.
            EXPECT_EQ(request.pdu.size(), quint8(request.frame[5]));
        }
    }
    EXPECT_EQ(ids, GetParam().transactionIds);
    EXPECT_EQ(splitter.broken(), GetParam().broken);
}

// Length 0x0104 only waits for more bytes, while 0, 1, 0x0105 and a protocol id other than 0 break
// the stream. NothingAfterBreak shows that once the splitter is broken, even a valid Poll yields
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Streams, TcpRequestSplitting,
    ::testing::Values(TcpCase{"Whole", {ReadInfo}, {1}, false},
                      TcpCase{"HeaderSplit", {ReadInfo.left(3), ReadInfo.mid(3)}, {1}, false},
                      TcpCase{"BodySplit", {ReadInfo.left(8), ReadInfo.mid(8)}, {1}, false},
                      TcpCase{"TwoInOneRead", {ReadInfo + Poll}, {1, 2}, false},
                      TcpCase{"SecondSplitAfterFirst", {ReadInfo + Poll.left(7), Poll.mid(7)}, {1, 2}, false},
                      TcpCase{"LongestPduWaitsForItsBody", {Hex("00 03 00 00 01 04 01 64")}, {}, false},
                      TcpCase{"OtherProtocol", {Hex("00 01 00 01 00 06 01 04 00 01 00 7F")}, {}, true},
                      TcpCase{"LengthOne", {Hex("00 01 00 00 00 01 01")}, {}, true},
                      TcpCase{"LengthTooLong", {Hex("00 01 00 00 01 05 01 64")}, {}, true},
                      TcpCase{"NothingAfterBreak", {Hex("00 01 00 00 00 00"), Poll}, {}, true}),
    RowName());

} // namespace
} // namespace sim
