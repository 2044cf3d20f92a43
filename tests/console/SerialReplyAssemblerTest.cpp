/*
 * Checks how SerialReplyAssembler turns serial reads, whole, split or run together, into frames
 * that pass a CRC check, and what it leaves in the shared MainState. assemble() collects bytes and
 * sets state.FrameReady when a frame is complete; takeFrame() checks that frame with CheckFrame,
 * copies it to RecvData and ReplyFunction only if it passes, and clears FrameReady or raises it
 * again for the next frame held from the same read. feed() drains frames after each read in the
 * same way the port's handler does. The limit and reset tests read the internal counters through
 * rxCount, rxExpected, rxBuffer and rxFrame.
 */
#include "console/core/SerialReplyAssembler.h"

#include "console/core/MainState.h"
#include "console/core/ModbusFrame.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace qvn {
namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Replies of each shape the controller sends.
const QByteArray ReadReply = RtuFrame(hex("010404000a0014"));
const QByteArray OtherReadReply = RtuFrame(hex("010404001e0028"));
const QByteArray EchoReply = RtuFrame(WriteSinglePdu(55, 10));
const QByteArray OwnReply = RtuFrame(hex("01640003010105"));
const QByteArray ExceptionReply = RtuFrame(hex("018402"));
const QByteArray ReadReplyHoldingUnitBytes = RtuFrame(hex("0104040101ff01"));

// Builds a frame of the own function with any length field and any number of 0xAA data bytes, so
// the field and the real data length can disagree. The field is written high byte first: 596 gives
// 0x02 then 0x54.
QByteArray ownReply(int lengthField, int dataBytes) {
    QByteArray pdu = hex("0141");
    pdu.append(char(lengthField >> 8)).append(char(lengthField & 0xFF));
    pdu.append(QByteArray(dataBytes, char(0xAA)));
    return RtuFrame(pdu);
}

QByteArray withBadCrc(QByteArray frame) {
    // XOR with a non-zero value always changes the last byte, so the frame's check must fail.
    frame[frame.size() - 1] = char(frame[frame.size() - 1] ^ 0x5A);
    return frame;
}

// Each read followed by the frame check of every frame it completed, as the port's after-read
// handler does; returns the frames that passed it.
std::vector<QByteArray> feed(SerialReplyAssembler& assembler, MainState& state,
                             const std::vector<QByteArray>& reads) {
    std::vector<QByteArray> taken;
    for (const QByteArray& read : reads) {
        assembler.assemble(read);
        // After one frame is taken, a second frame from the same read can set FrameReady again, so
        // this loops until none is left.
        while (state.FrameReady == 1) {
            // A failed check still clears FrameReady, so skipping here cannot loop forever; the
            // frame is simply not counted as taken.
            if (!assembler.takeFrame())
                continue;
            // The function code sits at index 1 of the frame, after the start byte.
            EXPECT_EQ(state.ReplyFunction, quint8(state.RecvData[1]));
            taken.push_back(state.RecvData);
        }
        // Once the drain ends, nothing may still be waiting to be taken.
        EXPECT_FALSE(assembler.takeFrame());
    }
    return taken;
}

TEST(SerialReplyAssembler, ReadsInFramesOut) {
    struct Case {
        const char* what;
        std::vector<QByteArray> reads;
        std::vector<QByteArray> frames;
    };
    // Holds 596 data bytes, the largest count that OwnFunctionLengthLimits shows still completing;
    // 597 aborts.
    const QByteArray own596 = ownReply(596, 596);
    const Case cases[] = {
        {"function 04 reply in one read", {ReadReply}, {ReadReply}},
        {"function 04 reply split after its byte count", {ReadReply.left(3), ReadReply.mid(3)}, {ReadReply}},
        {"function 04 reply byte by byte",
         [] {
             // One read per byte, so every state change of the assembler happens at a read
             // boundary.
             std::vector<QByteArray> reads;
             for (char byte : ReadReply)
                 reads.emplace_back(1, byte);
             return reads;
         }(),
         {ReadReply}},
        {"own function, first read holds two bytes", {OwnReply.left(2), OwnReply.mid(2)}, {OwnReply}},
        {"own function, length field split over reads",
         {OwnReply.left(3), OwnReply.mid(3, 2), OwnReply.mid(5)},
         {OwnReply}},
        {"junk before the start byte is skipped", {hex("ff0203") + ReadReply}, {ReadReply}},
        {"junk read of its own between replies", {ReadReply, hex("00ff7e"), OwnReply}, {ReadReply, OwnReply}},
        {"0x01 inside a frame is data", {ReadReplyHoldingUnitBytes}, {ReadReplyHoldingUnitBytes}},
        {"second frame in the same read is taken too", {ReadReply + OwnReply}, {ReadReply, OwnReply}},
        {"a repeated reply and an echo in one read", {ReadReply + EchoReply}, {ReadReply, EchoReply}},
        {"second frame after a split first one is taken too",
         {ReadReply.left(4), ReadReply.mid(4) + OwnReply, OwnReply},
         {ReadReply, OwnReply, OwnReply}},
        {"a frame's start at the end of a read with a frame",
         {ReadReply + EchoReply.left(3), EchoReply.mid(3)},
         {ReadReply, EchoReply}},
        {"the rest of a read after a bad frame is noise",
         {ReadReply + withBadCrc(OtherReadReply) + EchoReply, OwnReply},
         {ReadReply, OwnReply}},
        {"06 echo in one read", {EchoReply}, {EchoReply}},
        {"06 echo waits for its second CRC byte", {EchoReply.left(7), EchoReply.mid(7)}, {EchoReply}},
        {"own function with 596 data bytes", {own596.left(300), own596.mid(300)}, {own596}},
        {"bad CRC dropped, next reply taken", {withBadCrc(ReadReply), OwnReply}, {OwnReply}},
        // Bytes lost from a reply: it is filled up from the next one and fails its CRC, and the
        // reply after that is in step again.
        {"lost bytes cost one more reply",
         {ReadReply.left(5), OtherReadReply, OtherReadReply},
         {OtherReadReply}},
        {"exception reply is a 5-byte frame", {ExceptionReply, ReadReply}, {ExceptionReply, ReadReply}},
        {"exception reply split over reads",
         {ExceptionReply.left(2), ExceptionReply.mid(2), OwnReply},
         {ExceptionReply, OwnReply}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainState state;
        SerialReplyAssembler assembler(state);
        EXPECT_EQ(feed(assembler, state, c.reads), c.frames);
        // No case may leave a half-built frame behind.
        EXPECT_EQ(state.RxState, SerialReplyAssembler::WaitStart);
    }
}

TEST(SerialReplyAssembler, ExceptionReplyDoesNotSwallowTheNextReply) {
    MainState state;
    SerialReplyAssembler assembler(state);
    assembler.assemble(ExceptionReply);
    // rxFrame already holds the whole frame before takeFrame runs, so a short exception reply is
    // closed at its own end and does not wait for more bytes.
    EXPECT_EQ(assembler.rxFrame(), ExceptionReply);
    ASSERT_TRUE(assembler.takeFrame());
    // The exception function code is stored as it arrives, not converted to the function it
    // answers.
    EXPECT_EQ(state.ReplyFunction, 0x84);

    assembler.assemble(ReadReply);
    ASSERT_TRUE(assembler.takeFrame());
    EXPECT_EQ(state.RecvData, ReadReply);
    EXPECT_EQ(state.ReplyFunction, FC_READ_INPUT);
}

// The limits of the own-function path: each case's head and data bytes up to the one that must
// end the frame arrive in one read; the next read brings that byte and a good reply, which the
// abort drops with the rest of the read. The reply after it is taken.
TEST(SerialReplyAssembler, OwnFunctionLengthLimits) {
    struct Case {
        const char* what;
        int lengthField;
        int dataBytesKept; // data bytes collected before the aborting one
    };
    const Case cases[] = {
        {"597 aborts at the 601st byte", 597, 596},
        {"600 aborts at the first data byte", 600, 0},
        {"0 never completes and aborts at the 601st byte", 0, 596},
        {"601 aborts at the 601st byte", 601, 596},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainState state;
        SerialReplyAssembler assembler(state);
        // One data byte more than is kept: that extra byte is the one expected to abort the frame.
        const QByteArray frame = ownReply(c.lengthField, c.dataBytesKept + 1);
        // 4 head bytes (start, function, two length bytes) plus the kept data: for 597 that is 600
        // bytes, so the next byte would be the 601st.
        const QByteArray upToLimit = frame.left(4 + c.dataBytesKept);

        assembler.assemble(upToLimit);
        EXPECT_EQ(state.RxState, SerialReplyAssembler::OwnData);
        EXPECT_EQ(assembler.rxCount(), 4 + c.dataBytesKept);
        // Before the abort, the assembler has read the length field exactly as it was sent.
        EXPECT_EQ(assembler.rxExpected(), c.lengthField);

        // The aborting byte and a good reply arrive in one read; the whole read is dropped, so the
        // good reply is lost as well.
        assembler.assemble(frame.mid(4 + c.dataBytesKept, 1) + ReadReply);
        EXPECT_EQ(state.RxState, SerialReplyAssembler::WaitStart);
        EXPECT_EQ(assembler.rxCount(), 0);
        EXPECT_FALSE(assembler.takeFrame());

        // The next reply shows that the assembler is back in step after the abort.
        EXPECT_EQ(feed(assembler, state, {OwnReply}), std::vector<QByteArray>{OwnReply});
    }
}

TEST(SerialReplyAssembler, CrcMismatchChangesNothing) {
    const QByteArray good = OwnReply;
    QByteArray badLow = good;
    // Flips one bit of the second-to-last byte, the low CRC byte.
    badLow[badLow.size() - 2] = char(badLow[badLow.size() - 2] ^ 0x01);
    QByteArray badData = good;
    // Index 4 is the first data byte after the head, so this corrupts the content and keeps the
    // CRC bytes as they were.
    badData[4] = char(badData[4] ^ 0x80);
    for (const QByteArray& bad : {badLow, withBadCrc(good), badData}) {
        SCOPED_TRACE(bad.toHex().toStdString());
        MainState state;
        state.RecvData = hex("beef");
        state.ReplyFunction = 0x47;
        SerialReplyAssembler assembler(state);

        assembler.assemble(bad);
        // The assembler sets FrameReady on length alone; the CRC is checked only in takeFrame.
        EXPECT_EQ(state.FrameReady, 1);
        EXPECT_EQ(assembler.rxFrame(), bad);
        EXPECT_FALSE(assembler.takeFrame());
        EXPECT_EQ(state.FrameReady, 0);
        EXPECT_EQ(state.RecvData, hex("beef"));
        EXPECT_EQ(state.ReplyFunction, 0x47);
        // The static check gives the same answer as takeFrame, without the assembler.
        EXPECT_FALSE(SerialReplyAssembler::CheckFrame(state, bad));
    }
    MainState state;
    // A single byte is too short to hold a CRC and is rejected.
    EXPECT_FALSE(SerialReplyAssembler::CheckFrame(state, hex("01")));
    EXPECT_TRUE(SerialReplyAssembler::CheckFrame(state, good));
    EXPECT_EQ(state.RecvData, good);
    EXPECT_EQ(state.ReplyFunction, 0x64);
}

TEST(SerialReplyAssembler, ReadWhileFrameReadyIsIgnored) {
    MainState state;
    SerialReplyAssembler assembler(state);
    assembler.assemble(ReadReply);
    ASSERT_EQ(state.FrameReady, 1);

    // While a frame waits to be taken, a new read is dropped, not buffered: the buffer still holds
    // only the first reply.
    assembler.assemble(OwnReply);
    EXPECT_EQ(assembler.rxFrame(), ReadReply);
    EXPECT_EQ(assembler.rxBuffer(), ReadReply);
    EXPECT_EQ(state.RxState, SerialReplyAssembler::WaitStart);

    ASSERT_TRUE(assembler.takeFrame());
    EXPECT_EQ(state.RecvData, ReadReply);
    EXPECT_FALSE(assembler.takeFrame());
}

TEST(SerialReplyAssembler, TakeFrameWithoutAFrame) {
    MainState state;
    state.RecvData = hex("beef");
    SerialReplyAssembler assembler(state);
    EXPECT_FALSE(assembler.takeFrame());
    // Six bytes are only part of the reply, so no frame is ready and RecvData keeps its old value.
    assembler.assemble(ReadReply.left(6));
    EXPECT_FALSE(assembler.takeFrame());
    EXPECT_EQ(state.RecvData, hex("beef"));
}

TEST(SerialReplyAssembler, ResetDropsPartAndWaitingFrames) {
    MainState state;
    SerialReplyAssembler assembler(state);
    assembler.assemble(ReadReply);
    ASSERT_EQ(state.FrameReady, 1);
    // reset clears a completed frame that has not been taken, together with its FrameReady flag.
    assembler.reset();
    EXPECT_EQ(state.FrameReady, 0);
    EXPECT_TRUE(assembler.rxFrame().isEmpty());
    EXPECT_FALSE(assembler.takeFrame());

    assembler.assemble(OwnReply.left(6));
    assembler.reset();
    EXPECT_EQ(state.RxState, SerialReplyAssembler::WaitStart);
    EXPECT_EQ(assembler.rxCount(), 0);
    EXPECT_EQ(assembler.rxExpected(), 0);
    EXPECT_TRUE(assembler.rxBuffer().isEmpty());
    // After reset, the rest of the cut reply yields no frame, and the next whole reply is taken.
    EXPECT_EQ(feed(assembler, state, {OwnReply.mid(6), ReadReply}), std::vector<QByteArray>{ReadReply});
}

} // namespace
} // namespace qvn
