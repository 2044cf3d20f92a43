#pragma once

#include "ConsoleHost.h"
#include "MainState.h"

// How long a write batch may wait for an echo, and how a batch ends. A batch that waits for ever
// would keep every later OK refused and, on TCP, polling paused: a lost echo, a dropped link or a
// closed link all end it, and the operator is told that not everything was written.
namespace qvn {

// The scheduler asks again for an unanswered request on every third tick; a write gets three
// such turns for its echo.
inline constexpr int EchoWaitTicks = 9;

// Sends the pair queued last of a batch the caller has filled (at least one pair) and awaits
// its echo; every echo then sends the next lower pair. Taking the link on TCP is the caller's.
void SendFirstWrite(MainState& state, ConsoleHost& host);

// Sends the closing write of a batch that set the battery capacity (entry 0 of the queue:
// charge-current limit 0.1 C) and awaits its echo. On TCP it holds the link from polling until
// the echo (or the end of the wait for it).
void SendClosingWrite(MainState& state, ConsoleHost& host);

// A write of register reg (of the batch, or the closing write) went out: its echo is awaited
// from now.
void AwaitEcho(MainState& state, int reg);

// The echo in reply is the one of the write on the link (its register is the one written). A
// copy of an earlier echo that a link delivered late must not count for the next write.
bool IsAwaitedEcho(const MainState& state, const QByteArray& reply);

// The batch's last echo came. The link a batch held on TCP is the end of batch's to give back;
// the link the closing write held goes back to polling here, before its box is shown.
void EchoesComplete(MainState& state);

// The dialog that started the batch was closed while the batch (or its closing write) still
// runs: the batch goes on to its end, and the link goes back to polling then, not before.
void GiveLinkBackAtEnd(MainState& state);
// The batch is over, its closing write included: true (once) when its dialog was closed
// meanwhile, so that the link now goes back to polling.
bool TakeLinkBackAtEnd(MainState& state);
// Polling resumes on the next tick, unless something other than a dialog's batch took the link
// meanwhile (a window that reads the controller, a download).
void ResumePolling(MainState& state);

// An OK that would start another batch (or send a record) while this one or its closing write
// still runs is refused: the operator is told that nothing of it was sent, and the running
// batch's result box then says that it is the result of the setting made before.
void RefuseWhileWriting(MainState& state);
// The batch is over: true (once) when an OK was refused while it ran.
bool TakeRefusedMeanwhile(MainState& state);

// The batch or its closing write is over without its echo: later echoes act on nothing, no
// closing write follows, and a link the writes took from polling on TCP, or that a closed dialog
// left to them, goes back to it. Nothing is shown here: CutWrites tells the operator.
void EndWritesWithoutEcho(MainState& state);

// The link cut the batch or its closing write short (an echo did not come in time, the link
// dropped): it ends as EndWritesWithoutEcho ends it, and " Setting Fail!!" tells the operator
// that not every register was written. Once per batch; nothing when no write waits.
void CutWrites(MainState& state);

// One Timer1 tick: a write whose echo has not come within EchoWaitTicks cuts its batch.
void CountEchoWait(MainState& state);

} // namespace qvn
