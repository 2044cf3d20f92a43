/*
 * Keeps the one request on the link and its wait. RequestWritten records the request in
 * state.Awaited and starts its timer with a floor from ReplyWaitFloorMs; RunLinkWait, on each
 * tick, acts once that timer runs out, by what was awaited; AnswersCannotCome ends every wait at
 * once.
 */
#include "RequestOnLink.h"

#include "ModbusFrame.h"
#include "RequestScheduler.h"
#include "WriteHold.h"
#include "shared/platform/ConsoleTrace.h"

namespace qvn {

namespace {
// The wait of a read other than a poll.
constexpr int ReadWaitMs = 1000;
} // namespace

int ReplyWaitFloorMs(const MainState& state, const QByteArray& pdu) {
    // On serial, for example, 3 × 200 ms gives a 600 ms cadence, so an echo or acknowledgement
    // waits 3 × 600 = 1800 ms.
    const int pollCadence = TicksPerTurn * PollIntervalMs(state);
    switch (AwaitingFor(pdu)) {
    case Awaiting::Echo:
    case Awaiting::Acknowledgement:
        return TicksPerTurn * pollCadence;
    case Awaiting::Reply:
        break;
    }
    // The size check keeps a one-byte pdu from being indexed past its end; such a pdu waits the
    // read second.
    return pdu.size() > 1 && quint8(pdu[1]) == FC_READ_INPUT ? pollCadence : ReadWaitMs;
}

void RequestWritten(MainState& state, const QByteArray& pdu) {
    AwaitedReply& awaited = state.Awaited;
    RequestSent(awaited, pdu);
    awaited.timer.start(awaited.pace, ReplyWaitFloorMs(state, pdu));
}

void RunLinkWait(MainState& state) {
    AwaitedReply& awaited = state.Awaited;
    if (!awaited.waiting || !awaited.timer.runsOut(awaited.pace))
        return;
    const QByteArray within = QByteArray::number(awaited.timer.setMs()) + " ms";
    switch (awaited.kind) {
    case Awaiting::Reply:
        // From FirstPausedMode on a dialog owns the link, so the lapse passes without a trace
        // line.
        if (state.RectMode < FirstPausedMode)
            TraceLine("No reply within " + within + ": the request is asked again");
        break;
    case Awaiting::Echo:
        TraceLine("No echo within " + within + ": the write batch ends");
        CutWrites(state);
        break;
    case Awaiting::Acknowledgement:
        TraceLine("No acknowledgement within " + within + ": the record's setting ends");
        EndRecordWithoutAnswer(state);
        break;
    }
}

void AnswersCannotCome(MainState& state) {
    StopAwaiting(state.Awaited);
    CutWrites(state);
    EndRecordWithoutAnswer(state);
}

} // namespace qvn
