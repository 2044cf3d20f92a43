#pragma once

#include "ConsoleHost.h"
#include "MainState.h"

// How a dialog's setting takes the link, and how it ends. A setting is a write batch (its pairs
// one at a time, each after the echo of the one before, and the closing write after a batch that
// set the battery capacity) or a single record (controller information, a dry contact, the
// network settings, a history clear). One setting runs at a time: from its OK to its result box,
// nothing else is written, and while its writes are on the link no other request goes out. A
// setting whose answer does not come within its wait, or whose link drops, ends with " Setting
// Fail!!" once: the operator is told that not everything may have been written.
namespace qvn {

// A setting has been started and its result is not in yet: a batch (its closing write
// included) or a record, sent or still waiting for the link.
bool SettingPending(const MainState& state);

// Starts a batch the caller has filled (at least one pair): the pair queued last goes out now,
// or on the first tick the link is free, and every echo then sends the next lower pair. Taking
// the link from polling on TCP is the caller's.
void StartBatch(MainState& state, ConsoleHost& host);
// Starts a record a dialog sends: kept in SentFrameCopy, so that a success acknowledgement takes
// the values sent as if they had been read, and sent now or on the first tick the link is free.
void StartRecord(MainState& state, ConsoleHost& host, const QByteArray& frame);
// The link is free: a setting that found it taken goes out now. True when one went out.
bool SendHeldSetting(MainState& state, ConsoleHost& host);

// A write of the batch went out: only the echo of reg = value moves the batch on.
void AwaitEcho(MainState& state, int reg, int value);
// The echo in reply repeats the register and the value of the write on the link. Another echo
// (a late copy of an earlier one, a value the controller did not take) answers nothing.
bool IsAwaitedEcho(const MainState& state, const QByteArray& reply);

// The batch's last echo came and it set the battery capacity: the closing write follows in a
// second (Timer6), and nothing else goes out until its echo.
void AwaitClosingWrite(MainState& state);
// Timer6: the closing write of entry 0 (charge-current limit 0.1 C) goes out, unless the batch
// has ended meanwhile (its link dropped).
void SendClosingWrite(MainState& state, ConsoleHost& host);

// The batch's last echo came, that of its closing write included. The link a batch held on TCP
// is the end of batch's to give back; the link the closing write held goes back here, before its
// box is shown. True when the closing write ended.
bool EchoesComplete(MainState& state);

// The dialog that started the batch was closed while the batch (or its closing write) still
// runs: the batch goes on to its end, and the link goes back then, not before.
void GiveLinkBackAtEnd(MainState& state);
// The batch is over, its closing write included: true (once) when its dialog was closed
// meanwhile, so that the link now goes back.
bool TakeLinkBackAtEnd(MainState& state);
// The link goes back from a setting to whatever the windows want: polling where the setting's
// dialog held it, the request of a window opened meanwhile (the rectifier table, a download)
// where one took it. A due turn comes on the next tick.
void ResumePolling(MainState& state);

// An OK that would start another setting while this one runs is refused: the operator is told
// that nothing of it was sent, and the running setting's result box then says that it is the
// result of the setting made before.
void RefuseWhileWriting(MainState& state);
// The setting is over: true (once) when an OK was refused while it ran.
bool TakeRefusedMeanwhile(MainState& state);

// The batch or its closing write is over without its echo: later echoes act on nothing, no
// closing write follows, and a link the writes took from polling on TCP, or that a closed dialog
// left to them, goes back. Nothing is shown here: CutWrites tells the operator.
void EndWritesWithoutEcho(MainState& state);

// The link cut the batch or its closing write short (an echo did not come in time, the link
// dropped): it ends as EndWritesWithoutEcho ends it, and " Setting Fail!!" tells the operator
// that not every register was written. Once per batch; nothing when no batch runs.
void CutWrites(MainState& state);

// The record a dialog sent got no acknowledgement in time, or its link dropped (or it never got
// the link): " Setting Fail!!", once; a late acknowledgement then acts on nothing.
void EndRecordWithoutAnswer(MainState& state);

} // namespace qvn
