/*
 * Table tests for RtuRequestSplitter. Each row feeds timed chunks and expects the frames that come
 * out, in order. The rows cover frames split across reads, several frames in one read, and
 * garbage, bad CRCs and cut-off frames before a good one. They also cover lengths taken from an
 * own function's length field, unknown functions that end at their CRC, and other unit addresses.
 * Finally they cover silence: a gap of SilenceMs or more drops a partial frame, and a shorter gap
 * keeps it. Two further tests check dropPartialFrame() and the bound on buffered noise.
 */
#include "Hex.h"

#include "console/core/ModbusFrame.h"
#include "tools/controller-sim/RtuRequestSplitter.h"

#include "RowName.h"

#include <gtest/gtest.h>

#include <vector>

namespace sim {
namespace {

using sim::PrintTo;

const QByteArray PollBlock0 = qvn::RtuFrame(Hex("01 04 00 01 00 7F"));          // 01 04 00 01 00 7F E0 2A
const QByteArray WriteFloat = qvn::RtuFrame(Hex("01 06 00 31 02 1C"));          // fixed length 8
const QByteArray ReadContact2 = qvn::RtuFrame(Hex("01 64 00 03 01 06 02"));     // 4 + L + 2 = 9
const QByteArray HistoryCount = qvn::RtuFrame(Hex("01 41 00 02 01 01"));        // 8 bytes
const QByteArray HistoryRecord = qvn::RtuFrame(Hex("01 41 00 04 03 02 01 2C")); // 10 bytes
const QByteArray ReportId = qvn::RtuFrame(Hex("01 11"));                        // unknown function, 4 bytes
const QByteArray DeviceId = qvn::RtuFrame(Hex("01 2B 0E 01 00"));               // unknown function, 7 bytes
const QByteArray OtherUnit = qvn::RtuFrame(Hex("02 04 00 01 00 01"));

// XOR with 0x55 changes the last CRC byte, so the frame fails its check. Its length is unchanged,
// so the splitter must skip it and still find the frame behind it.
QByteArray WithBadCrc(QByteArray frame) {
    frame[frame.size() - 1] = char(frame.back() ^ 0x55);
    return frame;
}

// A chunk as it arrives from the port, with its arrival time in milliseconds fed to the splitter's
// silence timing.
struct Read {
    QByteArray bytes;
    qint64 atMs;
};

struct SplitCase {
    const char* name;
    std::vector<Read> reads;
    std::vector<QByteArray> frames;
};

// Byte i arrives at i ms, so the frames here have gaps of only 1 ms, which the ShortPause row
// shows is below the silence limit.
std::vector<Read> OneByteAtATime(const QByteArray& frame) {
    std::vector<Read> reads;
    for (int i = 0; i < frame.size(); ++i)
        reads.push_back({frame.mid(i, 1), i});
    return reads;
}

class RtuRequestSplitting : public ::testing::TestWithParam<SplitCase> {};

// The frames returned by every feed() are collected in order, so a frame completed by a later read
// counts the same as one found in a single read.
TEST_P(RtuRequestSplitting, FramesComeOutWhole) {
    RtuRequestSplitter splitter;
    std::vector<QByteArray> frames;
    for (const Read& read : GetParam().reads) {
        for (const QByteArray& frame : splitter.feed(read.bytes, read.atMs))
            frames.push_back(frame);
    }
    EXPECT_EQ(frames, GetParam().frames);
}

// In FrameCutShortThenWholeOne, four bytes of a poll run straight into a whole write and only the
// write comes out. SilenceDropsPartialFrame resumes 150 ms after five bytes, so the last three are
// noise. ShortPauseKeepsPartialFrame resumes at SilenceMs - 1 and keeps the frame.
// OwnFunctionHeadThatIsNoise has a head whose length field does not lead to a valid frame, and the
// poll after it still comes out.
INSTANTIATE_TEST_SUITE_P(
    Streams, RtuRequestSplitting,
    ::testing::Values(
        SplitCase{"WholeFrame", {{PollBlock0, 0}}, {PollBlock0}},
        SplitCase{"SplitAcrossReads", {{PollBlock0.left(3), 0}, {PollBlock0.mid(3), 10}}, {PollBlock0}},
        SplitCase{"OneByteAtATime", OneByteAtATime(PollBlock0), {PollBlock0}},
        SplitCase{"TwoRequestsInOneRead", {{PollBlock0 + WriteFloat, 0}}, {PollBlock0, WriteFloat}},
        SplitCase{"SecondRequestCompletedLater",
                  {{PollBlock0 + WriteFloat.left(4), 0}, {WriteFloat.mid(4), 5}},
                  {PollBlock0, WriteFloat}},
        SplitCase{"GarbageBeforeFrame", {{Hex("00 FF 13") + PollBlock0, 0}}, {PollBlock0}},
        SplitCase{"BadCrcIsSkipped", {{WithBadCrc(PollBlock0) + WriteFloat, 0}}, {WriteFloat}},
        SplitCase{"FrameCutShortThenWholeOne", {{PollBlock0.left(4) + WriteFloat, 0}}, {WriteFloat}},
        SplitCase{"OwnFunctionLengthFromItsField",
                  {{ReadContact2.left(2), 0}, {ReadContact2.mid(2), 10}},
                  {ReadContact2}},
        SplitCase{"OwnFunctionThenRead", {{ReadContact2 + PollBlock0, 0}}, {ReadContact2, PollBlock0}},
        SplitCase{"HistoryRequestsBackToBack",
                  {{HistoryCount + HistoryRecord.left(5), 0}, {HistoryRecord.mid(5) + HistoryCount, 10}},
                  {HistoryCount, HistoryRecord, HistoryCount}},
        SplitCase{"HistoryRecordOneByteAtATime", OneByteAtATime(HistoryRecord), {HistoryRecord}},
        SplitCase{"OwnFunctionHeadThatIsNoise", {{Hex("01 64 01 04") + PollBlock0, 0}}, {PollBlock0}},
        SplitCase{"UnknownFunctionsEndAtTheirCrc", {{ReportId + DeviceId, 0}}, {ReportId, DeviceId}},
        SplitCase{"OtherUnitsArePassedOn", {{OtherUnit + PollBlock0, 0}}, {OtherUnit, PollBlock0}},
        SplitCase{"SilenceDropsPartialFrame",
                  {{PollBlock0.left(5), 0}, {PollBlock0.mid(5), 150}, {WriteFloat, 160}},
                  {WriteFloat}},
        SplitCase{"ShortPauseKeepsPartialFrame",
                  {{PollBlock0.left(5), 0}, {PollBlock0.mid(5), RtuRequestSplitter::SilenceMs - 1}},
                  {PollBlock0}}),
    RowName());

// After five bytes of the 8-byte poll are forgotten, its last three bytes are noise, so only
// WriteFloat is returned.
TEST(RtuRequestSplitterTest, DroppingPartialFrameForgetsIt) {
    RtuRequestSplitter splitter;
    splitter.feed(PollBlock0.left(5), 0);
    splitter.dropPartialFrame();
    EXPECT_TRUE(splitter.feed(PollBlock0.mid(5) + WriteFloat, 1) == QList<QByteArray>{WriteFloat});
}

// 2000 bytes of 0xFF arrive 1 ms apart, so silence never clears them. The buffer must still stay
// within MaxFrameSize after each read, and a real frame must still be found afterwards.
TEST(RtuRequestSplitterTest, NoiseNeverGrowsTheBufferWithoutBound) {
    RtuRequestSplitter splitter;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(splitter.feed(QByteArray(500, char(0xFF)), i).isEmpty());
        EXPECT_LE(splitter.bufferedBytes(), RtuRequestSplitter::MaxFrameSize);
    }
    EXPECT_TRUE(splitter.feed(PollBlock0, 5) == QList<QByteArray>{PollBlock0});
}

} // namespace
} // namespace sim
