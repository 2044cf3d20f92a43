/*
 * Carries a dialog's setting, either a register write batch or a single record, from its start to
 * its result box, keeping its progress in MainState's RegWriteQueue, SentFrameCopy and Held. A
 * start that finds the link busy parks the setting in Held; otherwise it sends the setting at
 * once, and SendHeldSetting sends a parked one once the link is free. IsAwaitedEcho tells which
 * echo answers the write on the link, and AwaitClosingWrite and SendClosingWrite add the final
 * write. EchoesComplete, EndWritesWithoutEcho, CutWrites and EndRecordWithoutAnswer end a setting
 * and give the link back through ResumePolling.
 */
#include "WriteHold.h"

#include "shared/link/SettingResult.h"

#include <utility>

namespace qvn {

namespace {

// Closing write of a batch that set the battery capacity: charge-current limit 0.1 C.
constexpr int ClosingWriteRegister = 55;
constexpr int ClosingWriteValue = 10;

// Big-endian word at the given offset: bytes 0x00 0x37 give 55. The caller checks the length
// first.
int word(const QByteArray& bytes, int at) {
    return quint8(bytes.at(at)) * 256 + quint8(bytes.at(at + 1));
}

// The pair queued last goes out; its echo sends the next.
void SendFirstWrite(MainState& state, ConsoleHost& host) {
    // count comes in as the number of pairs queued. With 3, index 2 goes out and count is left at
    // 1, the next lower pair; a batch of one pair leaves it at -1.
    RegisterWriteQueue& queue = state.RegWriteQueue;
    --queue.count;
    const size_t first = size_t(queue.count);
    host.WritePara(queue.registers[first], queue.values[first]);
    // The awaited echo is named right after the write goes out, so only this pair's echo matches.
    AwaitEcho(state, queue.registers[first], queue.values[first]);
    --queue.count;
    state.RetryCount = 3;
    state.SendNow = 1;
}

// Sends the kept copy, so the frame that goes out is the very one a success acknowledgement later
// takes as read.
void SendRecord(MainState& state, ConsoleHost& host) {
    host.SendFrame(state.SentFrameCopy);
    state.RetryCount = 3;
    state.SendNow = 1;
}

} // namespace

// A held record counts as pending as well, because StartRecord keeps its copy before it tests the
// link.
bool SettingPending(const MainState& state) {
    return state.RegWriteQueue.running || !state.SentFrameCopy.isEmpty();
}

// An earlier batch's flags are cleared before the link is tested, so a held batch also starts with
// them clean.
void StartBatch(MainState& state, ConsoleHost& host) {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    queue.running = true;
    queue.closingWrite = false;
    queue.linkBackAtEnd = false;
    queue.refusedMeanwhile = false;
    if (LinkBusy(state.Awaited)) {
        state.Held = HeldSetting::Batch;
        return;
    }
    SendFirstWrite(state, host);
}

void StartRecord(MainState& state, ConsoleHost& host, const QByteArray& frame) {
    // PartialUpdate and the copy are set even when the record is held.
    state.PartialUpdate = 1;
    state.SentFrameCopy = frame;
    state.RegWriteQueue.refusedMeanwhile = false;
    if (LinkBusy(state.Awaited)) {
        state.Held = HeldSetting::Record;
        return;
    }
    SendRecord(state, host);
}

bool SendHeldSetting(MainState& state, ConsoleHost& host) {
    // Held is cleared before the case is chosen, so a held setting is tried once. A batch that
    // ended meanwhile, or a record whose copy was cleared, sends nothing and gives false.
    switch (std::exchange(state.Held, HeldSetting::None)) {
    case HeldSetting::Batch:
        if (!state.RegWriteQueue.running)
            return false;
        SendFirstWrite(state, host);
        return true;
    case HeldSetting::Record:
        if (state.SentFrameCopy.isEmpty())
            return false;
        SendRecord(state, host);
        return true;
    case HeldSetting::None:
        break;
    }
    return false;
}

void AwaitEcho(MainState& state, int reg, int value) {
    state.RegWriteQueue.awaitedRegister = reg;
    state.RegWriteQueue.awaitedValue = value;
}

// A reply of 00 37 00 0A matches a write of 10 to register 55. A reply shorter than four bytes
// never matches, and awaitedRegister -1 matches nothing because a word is never negative.
bool IsAwaitedEcho(const MainState& state, const QByteArray& reply) {
    return reply.size() >= 4 && word(reply, 0) == state.RegWriteQueue.awaitedRegister &&
           word(reply, 2) == state.RegWriteQueue.awaitedValue;
}

void AwaitClosingWrite(MainState& state) {
    // With awaitedRegister at -1, every echo misses until SendClosingWrite names the closing
    // write.
    state.RegWriteQueue.closingWrite = true;
    state.RegWriteQueue.awaitedRegister = -1;
    state.FinalWritePending = 0;
}

void SendClosingWrite(MainState& state, ConsoleHost& host) {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    if (!queue.running || !queue.closingWrite)
        return;
    // Entry 0 is overwritten with the closing write's register and value.
    queue.count = 0; // the entry of the closing write
    queue.registers[0] = ClosingWriteRegister;
    queue.values[0] = ClosingWriteValue;
    state.RetryCount = 3;
    state.SendNow = 1;
    host.WritePara(queue.registers[0], queue.values[0]);
    AwaitEcho(state, queue.registers[0], queue.values[0]);
}

bool EchoesComplete(MainState& state) {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    // Both flags are read before they are cleared below; the return value reports whether the
    // closing write is what ended.
    const bool closingWriteEnded = queue.closingWrite;
    const bool closingWriteHeldLink = queue.closingWrite && queue.holdsLink;
    queue.running = false;
    queue.awaitedRegister = -1;
    queue.awaitedValue = -1;
    queue.holdsLink = false;
    queue.closingWrite = false;
    // The closing write held the link only so that nothing came between it and its batch: with
    // its echo in, polling goes on at once, behind the success box.
    if (closingWriteHeldLink)
        ResumePolling(state);
    return closingWriteEnded;
}

void GiveLinkBackAtEnd(MainState& state) {
    state.RegWriteQueue.linkBackAtEnd = true;
}

bool TakeLinkBackAtEnd(MainState& state) {
    return std::exchange(state.RegWriteQueue.linkBackAtEnd, false);
}

void ResumePolling(MainState& state) {
    // A window opened meanwhile took RectMode for its own request: that request goes out now.
    if (state.RectMode == rect_mode::DialogOwnsLink)
        state.RectMode = rect_mode::Poll;
    // A history clear keeps its own turn, and SendNow is left as it is.
    if (state.RectMode != rect_mode::HistoryClear)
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
    // holdsLink is read before EchoesComplete clears it. The closed-dialog flag is taken here, so
    // it cannot give the link back a second time later.
    const bool heldLink = queue.holdsLink;
    const bool dialogLeft = TakeLinkBackAtEnd(state);
    queue.count = RegisterWriteQueue::Abandoned;
    // Dropping a held batch keeps SendHeldSetting from starting it after its end.
    if (state.Held == HeldSetting::Batch)
        state.Held = HeldSetting::None;
    EchoesComplete(state);
    state.FinalWritePending = 0;
    if (heldLink || dialogLeft)
        ResumePolling(state);
}

void CutWrites(MainState& state) {
    // EndWritesWithoutEcho clears running through EchoesComplete, so a second cut finds no batch
    // and shows nothing. The refusal flag is taken before the batch ends so that the box can
    // report it.
    if (!state.RegWriteQueue.running)
        return;
    const bool afterRefusal = TakeRefusedMeanwhile(state);
    EndWritesWithoutEcho(state);
    ShowSettingFailure(afterRefusal);
}

void EndRecordWithoutAnswer(MainState& state) {
    // Clearing the copy below makes a second call return here at once.
    if (state.SentFrameCopy.isEmpty())
        return;
    state.SentFrameCopy.clear();
    state.PartialUpdate = 0;
    if (state.Held == HeldSetting::Record)
        state.Held = HeldSetting::None;
    ShowSettingFailure(TakeRefusedMeanwhile(state));
}

} // namespace qvn
