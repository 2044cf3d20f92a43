/*
 * Checks FaultPlan, the simulator's per-reply fault schedule, together with its helpers
 * SplitIntoPieces and WithCorruptedCrc. Each test builds a fresh plan, queues faults, then calls
 * nextReply once per outgoing reply with the link it leaves on, and checks the ReplyTreatment it
 * gets back. The order of those calls is the point. Counted faults are used up one reply at a
 * time. A dropped reply uses up a drop but neither a corruption nor a duplicate, and only RTU
 * replies can take a CRC fault.
 */
#include "Hex.h"

#include "console/core/ModbusFrame.h"
#include "tools/controller-sim/FaultPlan.h"

#include <gtest/gtest.h>

#include <vector>

namespace sim {
namespace {

// One row: a frame of frameSize bytes asked for in `pieces` pieces, and the piece sizes expected
// in order; PrintTo gives gtest a short label for the row.
struct PieceCase {
    int frameSize;
    int pieces;
    std::vector<int> sizes;

    friend void PrintTo(const PieceCase& c, std::ostream* os) {
        *os << c.frameSize << " bytes in " << c.pieces;
    }
};

class ReplyPieces : public ::testing::TestWithParam<PieceCase> {};

TEST_P(ReplyPieces, NearEqualAndWhole) {
    // Bytes 0, 1, 2, ... so a lost, repeated or reordered byte makes the joined pieces differ from
    // the frame.
    QByteArray frame;
    for (int i = 0; i < GetParam().frameSize; ++i)
        frame.append(char(i));
    const QList<QByteArray> pieces = SplitIntoPieces(frame, GetParam().pieces);
    std::vector<int> sizes;
    QByteArray joined;
    for (const QByteArray& piece : pieces) {
        sizes.push_back(int(piece.size()));
        joined += piece;
    }
    EXPECT_EQ(sizes, GetParam().sizes);
    EXPECT_EQ(joined, frame);
}

// Sizes differ by at most one, with the larger pieces first: 8 in 3 gives 3, 3, 2 and 5 in 2 gives
// 3, 2. Asking 5 pieces of 3 bytes gives three of 1, never an empty piece, and 0 pieces leaves the
// frame whole.
INSTANTIATE_TEST_SUITE_P(Sizes, ReplyPieces,
                         ::testing::Values(PieceCase{8, 1, {8}}, PieceCase{8, 3, {3, 3, 2}},
                                           PieceCase{9, 3, {3, 3, 3}}, PieceCase{5, 2, {3, 2}},
                                           PieceCase{3, 5, {1, 1, 1}}, PieceCase{8, 0, {8}}));

// Drops count replies on any link: the RTU and the TCP reply each take one, and the third reply
// goes out.
TEST(FaultPlanTest, DropsAreUsedUpOneReplyEach) {
    FaultPlan plan;
    plan.dropNextReplies(2);
    EXPECT_TRUE(plan.nextReply(Link::Rtu).drop);
    EXPECT_TRUE(plan.nextReply(Link::Tcp).drop);
    EXPECT_FALSE(plan.nextReply(Link::Rtu).drop);
}

// The first RTU reply is dropped and the TCP reply has no CRC, so only the third reply carries the
// one-shot corruption.
TEST(FaultPlanTest, CorruptionWaitsForAnRtuReplyThatIsSent) {
    FaultPlan plan;
    plan.corruptNextRtuCrc();
    plan.dropNextReplies(1);
    EXPECT_FALSE(plan.nextReply(Link::Rtu).corruptCrc); // dropped: nothing to corrupt
    EXPECT_FALSE(plan.nextReply(Link::Tcp).corruptCrc); // no CRC on TCP
    EXPECT_TRUE(plan.nextReply(Link::Rtu).corruptCrc);
    EXPECT_FALSE(plan.nextReply(Link::Rtu).corruptCrc);
}

// A duplicate waits for a reply that is sent, on any link, and goes together with the corruption.
TEST(FaultPlanTest, DuplicatesAreUsedUpByRepliesThatAreSent) {
    // The dropped reply carries no duplicate. The first sent reply takes a duplicate and the
    // corruption at once, UDP takes the second duplicate, and none is left for TCP.
    FaultPlan plan;
    plan.duplicateNextReplies(2);
    plan.dropNextReplies(1);
    plan.corruptNextRtuCrc();
    const ReplyTreatment dropped = plan.nextReply(Link::Rtu);
    EXPECT_TRUE(dropped.drop);
    EXPECT_FALSE(dropped.duplicate);
    const ReplyTreatment first = plan.nextReply(Link::Rtu);
    EXPECT_TRUE(first.duplicate);
    EXPECT_TRUE(first.corruptCrc);
    EXPECT_TRUE(plan.nextReply(Link::Udp).duplicate);
    EXPECT_FALSE(plan.nextReply(Link::Tcp).duplicate);
}

// A noisy line spoils every Nth serial reply that is sent until it is told to stop.
TEST(FaultPlanTest, CorruptEveryCountsSentSerialRepliesOnly) {
    // Trace with a period of 3: i=0 is dropped and not counted, i=1..3 count 1..3 so i=3 is
    // spoiled, i=4 is TCP and skipped, i=5..7 count 4..6 so i=7 is spoiled.
    FaultPlan plan;
    plan.corruptEveryRtuCrc(3);
    plan.dropNextReplies(1);
    std::vector<bool> corrupted;
    for (int i = 0; i < 8; ++i) {
        const Link link = i == 4 ? Link::Tcp : Link::Rtu;
        corrupted.push_back(plan.nextReply(link).corruptCrc);
    }
    // The dropped reply and the TCP reply do not count.
    EXPECT_EQ(corrupted, (std::vector<bool>{false, false, false, true, false, false, false, true}));
    // A period of 0 turns the noisy line off.
    plan.corruptEveryRtuCrc(0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(plan.nextReply(Link::Rtu).corruptCrc);
}

// A cut is one-shot, waits for a Modbus reply, and leaves nothing to send twice.
TEST(FaultPlanTest, CutTakesTheNextModbusReplyOnce) {
    FaultPlan plan;
    plan.cutNextReply();
    plan.duplicateNextReplies(2);
    // A UDP reply does not take the cut.
    EXPECT_FALSE(plan.nextReply(Link::Udp).cut);
    const ReplyTreatment cut = plan.nextReply(Link::Tcp);
    EXPECT_TRUE(cut.cut);
    // The cut reply is not duplicated as well.
    EXPECT_FALSE(cut.duplicate);
    EXPECT_FALSE(plan.nextReply(Link::Rtu).cut);
}

TEST(FaultPlanTest, DuplicateZeroCancelsPendingDuplicates) {
    FaultPlan plan;
    plan.duplicateNextReplies(3);
    // A count of 0 replaces the pending three rather than adding to them.
    plan.duplicateNextReplies(0);
    EXPECT_FALSE(plan.nextReply(Link::Tcp).duplicate);
}

// Delay and piece count are settings, not counters: every reply gets them until a new value is
// set.
TEST(FaultPlanTest, DelayAndSplitStayUntilChanged) {
    FaultPlan plan;
    plan.setDelayMs(40);
    plan.setPieces(3);
    for (int i = 0; i < 2; ++i) {
        const ReplyTreatment treatment = plan.nextReply(Link::Tcp);
        EXPECT_EQ(treatment.delayMs, 40);
        EXPECT_EQ(treatment.pieces, 3);
    }
    plan.setPieces(1);
    EXPECT_EQ(plan.nextReply(Link::Tcp).pieces, 1);
}

TEST(FaultPlanTest, CorruptedCrcFailsTheCheckInItsLowByteOnly) {
    // RtuFrame appends the two CRC bytes to the 6-byte PDU, so indices 6 and 7 are the CRC and
    // only index 6 is inverted.
    const QByteArray frame = qvn::RtuFrame(Hex("01 06 00 31 02 1C"));
    const QByteArray corrupted = WithCorruptedCrc(frame);
    EXPECT_FALSE(qvn::RtuCrcMatches(corrupted));
    EXPECT_EQ(corrupted.chopped(2), frame.chopped(2));
    EXPECT_EQ(quint8(corrupted[6]), quint8(~quint8(frame[6])));
    EXPECT_EQ(corrupted[7], frame[7]);
}

} // namespace
} // namespace sim
