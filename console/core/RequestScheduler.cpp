#include "RequestScheduler.h"

#include "ModbusFrame.h"
#include "WriteHold.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/text/NumberFormat.h"

#include <algorithm>

namespace qvn {

namespace {
// Below this RectMode the scheduler repeats its request; from it on a dialog owns the link.
constexpr int FirstPausedMode = 20;
constexpr int TicksPerTurn = 3;
} // namespace

RequestScheduler::RequestScheduler(MainState& state, ConsoleHost& host) : state(state), host(host) {}

void RequestScheduler::tick() {
    runReplyWait();
    // A turn held back for a reply stays due: it comes on the first tick after the reply (or the
    // time-out), and the three-tick count starts again from there. A write batch (its closing
    // write included) holds the link to its end, whatever window took RectMode meanwhile: a
    // request in between would take the transaction id its echo is matched by (TCP), or the
    // place of the echo awaited (serial).
    if (state.SendNow == 1 && state.ReplyWait.leftMs == 0 && !state.RegWriteQueue.running) {
        state.SendNow = 0;
        state.RetryCount = TicksPerTurn;
        TraceLine("RectMode >> " + QByteArray(" [ ") + IntToHexDigits(state.RectMode, 2) + " ]");
        const int transactionIdBefore = state.TransactionId;
        sendDueRequest();
        awaitReply(transactionIdBefore);
    }
    if (state.RectMode < FirstPausedMode && state.SendNow == 0) {
        --state.RetryCount;
        if (state.RetryCount == 0)
            state.SendNow = 1;
    }
    CountEchoWait(state);
    watchReplies();
}

void RequestScheduler::awaitReply(int transactionIdBefore) {
    TcpReplyWait& wait = state.ReplyWait;
    // Only a request that went out on TCP (it took a new transaction id) has a reply to wait for.
    const bool sent = state.ConnMode != ConnSerial && state.RectMode < FirstPausedMode &&
                      state.TransactionId != transactionIdBefore;
    if (!sent) {
        wait.leftMs = 0;
        return;
    }
    const int tick = std::max(1, host.schedulerInterval());
    // A poll is not asked again before its cadence, three ticks; any other request gets a second.
    const int floor = state.RectMode == rect_mode::Poll ? TicksPerTurn * tick : TcpReplyWaitMs;
    ArmReplyWait(wait, state.TransactionId, state.RectMode, floor, tick);
}

void RequestScheduler::runReplyWait() {
    TcpReplyWait& wait = state.ReplyWait;
    if (wait.leftMs <= 0)
        return;
    // Another request took the link since (a write, a record a dialog sent), or the state moved
    // on without the reply (a window closed, a dialog took the link): the reply awaited can no
    // longer be taken, or nobody asks again.
    if (state.TransactionId != wait.id || state.RectMode != wait.mode || state.RectMode >= FirstPausedMode) {
        wait.leftMs = 0;
        return;
    }
    if (RunReplyWait(wait, std::max(1, host.schedulerInterval())))
        TraceLine("No reply within " + QByteArray::number(wait.setMs) + " ms: the request is asked again");
}

void RequestScheduler::watchReplies() {
    TcpReplyWait& wait = state.ReplyWait;
    if (state.ConnMode == ConnSerial)
        wait.awaiting = false; // the link changed: the serial link has no such wait
    if (wait.awaiting)
        wait.silentMs += std::max(1, host.schedulerInterval());
    else
        wait.silentMs = 0;
    const bool missing = wait.awaiting && wait.silentMs >= NoReplyNoticeMs;
    if (missing == wait.noReplyShown)
        return;
    wait.noReplyShown = missing;
    TraceLine(missing ? "No reply from the controller for " + QByteArray::number(wait.silentMs / 1000) + " s"
                      : QByteArray("The controller replies again"));
    host.showNoReply(missing);
}

void RequestScheduler::StartDialogRead(int rectMode) {
    host.enableScheduler();
    host.setSchedulerInterval(state.ConnMode == ConnSerial ? interval::SerialSequence
                                                           : interval::TcpSequence);
    state.RectMode = quint8(rectMode);
    state.SendNow = 1;
    state.DialogRefresh = 1;
    state.ConfigRecordNo = 0;
}

void EndDialogRead(MainState& state, ConsoleHost& host) {
    state.ReadBlockIndex = 0;
    state.DialogRefresh = 0;
    host.endDialogRead();
}

void RequestScheduler::sendDueRequest() {
    switch (state.RectMode) {
    case rect_mode::Poll:
        poll();
        break;
    case rect_mode::ControllerInfo:
        host.SendCommand("64", state.ConfigGroup, state.ReadBlockIndex, AbsentByte);
        break;
    case rect_mode::DryContacts:
        host.SendCommand("64", state.ConfigGroup, state.ReadBlockIndex, state.ConfigRecordNo);
        break;
    case rect_mode::NetworkSettings:
        host.SendCommand("47", 1, AbsentByte, AbsentByte);
        break;
    case rect_mode::RectifierTable:
        host.SendCommand("44", 1, AbsentByte, AbsentByte);
        break;
    case rect_mode::HistoryCount:
        // The count request goes out on every second due turn only.
        if (++CountRequestTurns > 1) {
            CountRequestTurns = 0;
            host.SendBlockCommand(UnitAddress, FC_LOG, state.HistoryKind, 1, 0);
        }
        break;
    case rect_mode::HistoryFirstRecord:
    case rect_mode::HistoryNextRecord:
        // Always the log function: taking the code of whatever reply came last would turn a
        // stray reply into a malformed request repeated for ever.
        state.HistoryAsked.ask(state.HistoryTotal - state.HistoryIndex);
        host.SendBlockCommand(UnitAddress, FC_LOG, state.HistoryKind, 2, state.HistoryAsked.number);
        break;
    default: // 20, 23 and anything else: nothing is sent
        break;
    }
}

void RequestScheduler::poll() {
    if (state.ConnMode != ConnSerial)
        host.setSchedulerInterval(interval::TcpPoll);
    else
        host.setSchedulerInterval(state.AlarmTestMode != 0 ? interval::SerialPollDuringAlarmTest
                                                           : interval::SerialPoll);
    host.hideGauge();
    state.ProgressStep = 0;
    // A re-read broken off before its last record leaves the index on a record number: end the
    // re-read and poll the first block rather than read past the table.
    if (state.ReadBlockIndex != 0 && state.ReadBlockIndex != 1) {
        if (state.DialogRefresh != 0)
            EndDialogRead(state, host);
        else
            state.ReadBlockIndex = 0;
    }
    const ReadBlock& block = state.ReadBlocks[size_t(state.ReadBlockIndex)];
    host.ReadPara(block.startText, block.countText);
}

} // namespace qvn
