#include "RequestScheduler.h"

#include "ModbusFrame.h"
#include "RequestOnLink.h"
#include "WriteHold.h"
#include "shared/link/LinkClock.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/text/NumberFormat.h"

namespace qvn {

RequestScheduler::RequestScheduler(MainState& state, ConsoleHost& host) : state(state), host(host) {}

int PollIntervalMs(const MainState& state) {
    if (state.ConnMode != ConnSerial)
        return interval::TcpPoll;
    return state.AlarmTestMode != 0 ? interval::SerialPollDuringAlarmTest : interval::SerialPoll;
}

void RequestScheduler::tick() {
    RunLinkWait(state);
    // A turn held back for the link stays due: it comes on the first tick the link is free (the
    // answer, or the end of its wait), and the three-tick count starts again from there.
    if (!LinkBusy(state.Awaited) && !SendHeldSetting(state, host) && state.SendNow == 1 &&
        !state.RegWriteQueue.running)
        dueTurn();
    if (state.RectMode < FirstPausedMode && state.SendNow == 0) {
        --state.RetryCount;
        if (state.RetryCount == 0)
            state.SendNow = 1;
    }
    watchReplies();
}

void RequestScheduler::dueTurn() {
    state.SendNow = 0;
    state.RetryCount = TicksPerTurn;
    TraceLine("RectMode >> " + QByteArray(" [ ") + IntToHexDigits(state.RectMode, 2) + " ]");
    sendDueRequest();
}

void RequestScheduler::watchReplies() {
    AwaitedReply& awaited = state.Awaited;
    // The serial link has its lamps; a TCP link shows nothing while its controller is silent.
    const bool watched = state.ConnMode != ConnSerial && awaited.waiting;
    const qint64 silentMs = watched ? LinkClock::nowMs() - awaited.silentSinceMs : 0;
    const bool missing = silentMs >= NoReplyNoticeMs;
    if (missing == awaited.noReplyShown)
        return;
    awaited.noReplyShown = missing;
    TraceLine(missing ? "No reply from the controller for " + QByteArray::number(silentMs / 1000) + " s"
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
    host.setSchedulerInterval(PollIntervalMs(state));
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
