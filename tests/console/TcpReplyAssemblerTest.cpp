#include "console/core/TcpReplyAssembler.h"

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

struct Taken {
    int function;
    QByteArray data;
    bool operator==(const Taken&) const = default;
};

void PrintTo(const Taken& taken, std::ostream* os) {
    *os << "function " << taken.function << " data " << taken.data.toHex(' ').toStdString();
}

// Each poll's bytes followed by the frame hand-over, as the poll timer does; returns what the
// dispatcher would get.
std::vector<Taken> feed(TcpReplyAssembler& assembler, MainState& state,
                        const std::vector<QByteArray>& reads) {
    std::vector<Taken> taken;
    for (const QByteArray& read : reads) {
        assembler.assemble(read);
        if (assembler.takeFrame())
            taken.push_back({state.ReplyFunction, state.RecvData});
        EXPECT_EQ(state.FrameReady, 0);
    }
    return taken;
}

const QByteArray Reply7 = hex("0007000000050104"
                              "02000a");
const QByteArray Echo8 = hex("000800000006"
                             "01060037000a");
// Unit, function 0x64, its 16-bit length and 596 data bytes: 600 bytes after the header.
const QByteArray LongestOwnReply = hex("01640254") + QByteArray(596, char(0x5a));
// A header for request 7 whose length field no reply can have, and bytes that are no header.
const QByteArray BadLengthHeader7 = hex("00070000ffff");
const QByteArray Filler = QByteArray(40, char(0xaa));

TEST(TcpReplyAssembler, ReadsInRepliesOut) {
    struct Case {
        const char* what;
        int transactionId;
        int lastFunction;
        std::vector<QByteArray> reads;
        std::vector<Taken> replies;
    };
    const Case cases[] = {
        {"reply to request 7", 7, FC_READ_INPUT, {Reply7}, {{4, hex("02000a")}}},
        {"split after the fifth byte",
         7,
         FC_READ_INPUT,
         {Reply7.left(5), Reply7.mid(5)},
         {{4, hex("02000a")}}},
        {"body over three reads",
         7,
         FC_READ_INPUT,
         {Reply7.left(7), Reply7.mid(7, 2), Reply7.mid(9)},
         {{4, hex("02000a")}}},
        {"bytes before the header are skipped",
         7,
         FC_READ_INPUT,
         {hex("0000ff07") + Reply7},
         {{4, hex("02000a")}}},
        {"late reply to request 6 is ignored", 7, FC_READ_INPUT, {TcpFrame(6, hex("010402000a"))}, {}},
        {"late reply, then the right one",
         7,
         FC_READ_INPUT,
         {TcpFrame(6, hex("010402000b")), Reply7},
         {{4, hex("02000a")}}},
        {"transaction high byte is compared",
         0x0107,
         FC_READ_INPUT,
         {Reply7, TcpFrame(0x0107, hex("010402000c"))},
         {{4, hex("02000c")}}},
        {"nonzero protocol identifier is ignored",
         7,
         FC_READ_INPUT,
         {hex("0007000100050104"
              "02000a")},
         {}},
        {"header split across reads is not recognised",
         7,
         FC_READ_INPUT,
         {Reply7.left(2), Reply7.mid(2)},
         {}},
        {"06 echo completes a byte early, last byte in the same read kept",
         8,
         FC_WRITE_SINGLE,
         {Echo8},
         {{6, hex("0037000a")}}},
        {"06 echo completes a byte early, last byte in the next read lost",
         8,
         FC_WRITE_SINGLE,
         {Echo8.left(11), Echo8.mid(11)},
         {{6, hex("003700")}}},
        {"an echo after another request waits for its last byte",
         8,
         FC_READ_INPUT,
         {Echo8.left(11), Echo8.mid(11)},
         {{6, hex("0037000a")}}},
        {"a second reply to the same request in one read is dropped",
         7,
         FC_READ_INPUT,
         {Reply7 + TcpFrame(7, hex("010402000b"))},
         {{4, hex("02000a")}}},
        {"bytes after a frame's end are not part of it",
         7,
         FC_READ_INPUT,
         {Reply7 + hex("0b0c0d")},
         {{4, hex("02000a")}}},
        // A length field that ends the frame after the byte count: the registers after it in the
        // same read never reach the dispatcher as this frame's data.
        {"a length field shorter than the register data",
         7,
         FC_READ_INPUT,
         {hex("000700000003"
              "0104fe") +
          QByteArray(254, char(0x03))},
         {{4, hex("fe")}}},
        {"an echo with all its bytes and more",
         8,
         FC_WRITE_SINGLE,
         {Echo8 + hex("0037")},
         {{6, hex("0037000a")}}},
        {"a length field with no room for the function code drops the header",
         7,
         FC_READ_INPUT,
         {hex("000700000001"
              "01") +
          Reply7},
         {{4, hex("02000a")}}},
        {"own-function reply",
         9,
         FC_CONFIG,
         {TcpFrame(9, hex("01640003010105"))},
         {{0x64, hex("0003010105")}}},
        {"the longest own-function reply is collected",
         9,
         FC_CONFIG,
         {TcpFrame(9, LongestOwnReply)},
         {{0x64, LongestOwnReply.mid(2)}}},
        {"a length beyond any reply drops the header; the reply after it in the same read is taken",
         7,
         FC_READ_INPUT,
         {BadLengthHeader7 + Filler + Reply7},
         {{4, hex("02000a")}}},
        {"a length beyond any reply drops the header; the reply in the next read is taken",
         7,
         FC_READ_INPUT,
         {BadLengthHeader7 + Filler, Reply7},
         {{4, hex("02000a")}}},
        {"one byte longer than the longest own-function reply is dropped too",
         9,
         FC_CONFIG,
         {TcpFrame(9, LongestOwnReply + char(0)) + TcpFrame(9, hex("01640003010105"))},
         {{0x64, hex("0003010105")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainState state;
        state.TransactionId = c.transactionId;
        state.LastFunction = c.lastFunction;
        TcpReplyAssembler assembler(state);
        EXPECT_EQ(feed(assembler, state, c.reads), c.replies);
    }
}

TEST(TcpReplyAssembler, ReadWhileFrameReadyIsIgnored) {
    MainState state;
    state.TransactionId = 7;
    TcpReplyAssembler assembler(state);
    assembler.assemble(Reply7);
    ASSERT_EQ(state.FrameReady, 1);
    assembler.assemble(TcpFrame(7, hex("010402000b")));
    EXPECT_EQ(state.RxState, TcpReplyAssembler::WaitHeader);
    ASSERT_TRUE(assembler.takeFrame());
    EXPECT_EQ(state.RecvData, hex("02000a"));
    EXPECT_FALSE(assembler.takeFrame());
}

// A link drop anywhere in a reply: in its header, in its body, or after it completed but before
// it was handed on. The reply on the new connection must come through on its own.
TEST(TcpReplyAssembler, ResetOnConnectDropsTheOldReply) {
    const QByteArray next = TcpFrame(7, hex("010402001e"));
    for (const int cutAfter : {5, 8, int(Reply7.size())}) {
        SCOPED_TRACE(cutAfter);
        MainState state;
        state.TransactionId = 7;
        TcpReplyAssembler assembler(state);
        assembler.assemble(Reply7.left(cutAfter));
        ASSERT_TRUE(state.RxState != TcpReplyAssembler::WaitHeader || state.FrameReady == 1);

        assembler.reset();
        EXPECT_EQ(state.RxState, TcpReplyAssembler::WaitHeader);
        EXPECT_EQ(state.FrameReady, 0);
        EXPECT_EQ(assembler.rxCount(), 0);
        EXPECT_TRUE(assembler.rxBuffer().isEmpty());
        EXPECT_FALSE(assembler.takeFrame());

        EXPECT_EQ(feed(assembler, state, {next}), (std::vector<Taken>{{4, hex("02001e")}}));
    }
}

TEST(TcpReplyAssembler, LargestReplyFollowsFromTheRequestsSent) {
    // Block 0 reply: unit, function, byte count and 127 registers (257); own functions: 600.
    EXPECT_EQ(TcpReplyAssembler::LargestReplyLength(MakeReadBlocks()), 600);
    ReadBlockTable wide = MakeReadBlocks();
    wide[1].countText = "0145"; // a block of 325 registers would be polled
    EXPECT_EQ(TcpReplyAssembler::LargestReplyLength(wide), 2 + 1 + 650);
}

// A reply still incomplete when the next request goes out can no longer be the reply to it: it
// is dropped, and the reply to the new request is taken. One bad length field costs one poll.
TEST(TcpReplyAssembler, ReplyCutShortIsDroppedWhenTheNextRequestGoesOut) {
    const QByteArray block0Reply = TcpFrame(7, hex("0104fe") + QByteArray(254, char(1)));
    struct Case {
        const char* what;
        QByteArray first; // what came for request 7
    };
    for (const Case& c : {Case{"a block 0 reply cut after 20 bytes", block0Reply.left(20)},
                          Case{"a header claiming 65535 bytes and a block's worth after it",
                               hex("00070000ffff0104fe") + QByteArray(254, char(1))},
                          Case{"a header cut in two", block0Reply.left(4)}}) {
        SCOPED_TRACE(c.what);
        MainState state;
        state.TransactionId = 7;
        state.LastFunction = FC_READ_INPUT;
        TcpReplyAssembler assembler(state);
        EXPECT_EQ(feed(assembler, state, {c.first}), std::vector<Taken>{});

        state.TransactionId = 8; // the next poll
        EXPECT_EQ(feed(assembler, state, {TcpFrame(8, hex("010402000b"))}),
                  (std::vector<Taken>{{4, hex("02000b")}}));
    }
}

// A read asked again after its wait ran out: the answer to its earlier asking is collected, also
// when it began before the asking again and ends after it, and tells which asking it answers.
// Once another request is on the link, that answer is a stale one.
TEST(TcpReplyAssembler, AnswersToEveryAskingOfTheReadThatWaitsAreCollected) {
    const QByteArray pdu = hex("01040001007f");
    const QByteArray reply = hex("010402000b");
    MainState state;
    state.LastFunction = FC_READ_INPUT;
    const auto ask = [&state, &pdu] {
        RequestSent(state.Awaited, pdu);
        SentWithTransaction(state.Awaited, ++state.TransactionId);
    };
    TcpReplyAssembler assembler(state);
    ask(); // 1
    EXPECT_EQ(feed(assembler, state, {TcpFrame(1, reply).left(4)}), std::vector<Taken>{});
    ask(); // 2: the wait for 1 is over (nothing answered it)
    EXPECT_EQ(feed(assembler, state, {TcpFrame(1, reply).mid(4)}), (std::vector<Taken>{{4, hex("02000b")}}));
    EXPECT_EQ(assembler.takenTransactionId(), 1);
    EXPECT_EQ(feed(assembler, state, {TcpFrame(2, reply)}), (std::vector<Taken>{{4, hex("02000b")}}))
        << "the other asking's answer, for the one-reply rule to drop";
    EXPECT_EQ(assembler.takenTransactionId(), 2);

    Answered(state.Awaited, 1);
    RequestSent(state.Awaited, hex("010410010033"));
    SentWithTransaction(state.Awaited, ++state.TransactionId); // 3
    EXPECT_EQ(feed(assembler, state, {TcpFrame(1, reply) + TcpFrame(2, reply)}), std::vector<Taken>{});
}

// What one poll of the client's input is worth reading: one whole reply of the largest kind,
// beyond what the frame being collected still lacks.
TEST(TcpReplyAssembler, ReadBudgetIsOneReplyBeyondThePartialFrame) {
    MainState state;
    state.TransactionId = 7;
    TcpReplyAssembler assembler(state);
    const int oneReply = TcpReplyAssembler::HeaderBytes + 600;
    EXPECT_EQ(assembler.readBudget(), oneReply);
    const QByteArray block0Reply = TcpFrame(7, hex("0104fe") + QByteArray(254, char(1)));
    assembler.assemble(block0Reply.left(5)); // its length field not read yet
    EXPECT_EQ(assembler.readBudget(), oneReply + oneReply - 5);
    assembler.assemble(block0Reply.mid(5, 15));
    EXPECT_EQ(assembler.readBudget(), oneReply + int(block0Reply.size()) - 20);
}

TEST(TcpReplyAssembler, TakeFrameWithoutAFrame) {
    MainState state;
    state.RecvData = hex("beef");
    state.ReplyFunction = 0x47;
    TcpReplyAssembler assembler(state);
    EXPECT_FALSE(assembler.takeFrame());
    EXPECT_EQ(state.RecvData, hex("beef"));
    EXPECT_EQ(state.ReplyFunction, 0x47);
}

} // namespace
} // namespace qvn
