#include "WriteHold.h"

#include "shared/link/SettingResult.h"

#include <utility>

namespace qvn {

namespace {

// Closing write of a batch that set the battery capacity: charge-current limit 0.1 C.
constexpr int ClosingWriteRegister = 55;
constexpr int ClosingWriteValue = 10;

} // namespace

void SendFirstWrite(MainState& state, ConsoleHost& host) {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    --queue.count;
    queue.running = true;
    queue.linkBackAtEnd = false;
    queue.refusedMeanwhile = false;
    host.WritePara(queue.registers[size_t(queue.count)], queue.values[size_t(queue.count)]);
    AwaitEcho(state, queue.registers[size_t(queue.count)]);
    --queue.count;
    state.RetryCount = 3;
    state.SendNow = 1;
}

void SendClosingWrite(MainState& state, ConsoleHost& host) {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    queue.count = 0; // the entry of the closing write, also after an abandoned batch
    queue.registers[0] = ClosingWriteRegister;
    queue.values[0] = ClosingWriteValue;
    queue.running = true;
    queue.closingWrite = true;
    state.RetryCount = 3;
    state.SendNow = 1;
    // On TCP polling runs between the batch and this write; a poll sent after it would take the
    // next transaction id and its echo would never be matched.
    if (state.ConnMode == ConnTcp) {
        state.RectMode = rect_mode::DialogOwnsLink;
        queue.holdsLink = true;
    }
    host.WritePara(queue.registers[0], queue.values[0]);
    AwaitEcho(state, queue.registers[0]);
}

void AwaitEcho(MainState& state, int reg) {
    state.RegWriteQueue.echoTicksLeft = EchoWaitTicks;
    state.RegWriteQueue.awaitedRegister = reg;
}

bool IsAwaitedEcho(const MainState& state, const QByteArray& reply) {
    if (reply.size() < 2)
        return false;
    const int reg = quint8(reply.at(0)) * 256 + quint8(reply.at(1));
    return reg == state.RegWriteQueue.awaitedRegister;
}

void EchoesComplete(MainState& state) {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    const bool closingWriteHeldLink = queue.closingWrite && queue.holdsLink;
    queue.running = false;
    queue.echoTicksLeft = 0;
    queue.awaitedRegister = -1;
    queue.holdsLink = false;
    queue.closingWrite = false;
    // The closing write held the link only so that no poll took the id its echo is matched by:
    // with the echo in, polling goes on at once, behind the success box as after any batch on TCP.
    if (closingWriteHeldLink)
        ResumePolling(state);
}

void GiveLinkBackAtEnd(MainState& state) {
    state.RegWriteQueue.linkBackAtEnd = true;
}

bool TakeLinkBackAtEnd(MainState& state) {
    return std::exchange(state.RegWriteQueue.linkBackAtEnd, false);
}

void ResumePolling(MainState& state) {
    if (state.RectMode != rect_mode::DialogOwnsLink)
        return;
    state.RectMode = rect_mode::Poll;
    state.SendNow = 1;
}

void RefuseWhileWriting(MainState& state) {
    state.RegWriteQueue.refusedMeanwhile = true;
    ShowSettingStillBeingWritten();
}

bool TakeRefusedMeanwhile(MainState& state) {
    return std::exchange(state.RegWriteQueue.refusedMeanwhile, false);
}

void EndWritesWithoutEcho(MainState& state) {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    const bool heldLink = queue.holdsLink;
    const bool dialogLeft = TakeLinkBackAtEnd(state);
    queue.count = RegisterWriteQueue::Abandoned;
    EchoesComplete(state);
    state.FinalWritePending = 0;
    if (heldLink || dialogLeft)
        ResumePolling(state);
}

void CutWrites(MainState& state) {
    if (!state.RegWriteQueue.running)
        return;
    const bool afterRefusal = TakeRefusedMeanwhile(state);
    EndWritesWithoutEcho(state);
    ShowBatchFailure(afterRefusal);
}

void CountEchoWait(MainState& state) {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    if (!queue.running || queue.echoTicksLeft <= 0)
        return;
    if (--queue.echoTicksLeft == 0)
        CutWrites(state);
}

} // namespace qvn
