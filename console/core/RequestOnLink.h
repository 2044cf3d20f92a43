#pragma once

#include "MainState.h"

#include <QByteArray>

// How long the request on the link may wait for its answer, and what happens when the answer
// does not come. Every request waits, on either link, from the moment it is written until its
// answer or the end of its wait; only then may the next go out. The wait is a time that follows
// the link (ReplyTimer): a floor by what the request is, and longer where the link's answers call
// for it. The scheduler's ticks only look whether it is over.
namespace qvn {

// The least wait of a request, by what it is. A poll waits its cadence (three ticks of its
// link's polling interval), so that, unanswered, it goes again as often as it always did. A
// register write or a record a dialog sends waits three such turns for its echo or
// acknowledgement, which are never asked for again. Any other read waits a second.
int ReplyWaitFloorMs(const MainState& state, const QByteArray& pdu);

// A request goes out now (or is lost on its way: it then waits as if its answer were lost).
void RequestWritten(MainState& state, const QByteArray& pdu);

// One scheduler tick. When the wait of the request on the link is over, the link is free again:
// a read is asked again when its turn comes, and a write or a record that got no answer ends its
// setting with " Setting Fail!!".
void RunLinkWait(MainState& state);

// The link was closed or connected anew: no answer of the old link can come. A read's wait ends
// at once; a setting still waiting for its answer, or for the link, ends with " Setting Fail!!".
void AnswersCannotCome(MainState& state);

} // namespace qvn
