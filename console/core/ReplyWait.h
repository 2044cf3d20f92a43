#pragma once

#include "shared/link/ReplyTimer.h"

#include <QtGlobal>

// On TCP a reply is matched by the transaction id of the last request alone, so a request asked
// again before its reply came makes that reply worthless. The scheduler therefore waits for the
// reply to each request it sent on TCP (a poll included) before it asks again, and the wait
// follows the link: at least a floor (the poll cadence for a poll, a second for any other
// request), and twice what the last reply took, or twice the wait that just ran out, up to a bound.
// A link slower than the bound cannot be carried; when no reply has come for some seconds the
// operator is told, rather than shown a page that looks alive with old values.
namespace qvn {

// The first wait for a request other than a poll.
inline constexpr int TcpReplyWaitMs = 1000;
// No wait grows beyond MaxReplyWaitMs (ReplyTimer.h), the bound of every wait for an answer.
// How long requests may go unanswered before the operator is told.
inline constexpr int NoReplyNoticeMs = 5000;

struct TcpReplyWait {
    int leftMs = 0;        // how much longer the reply may take; 0 while none is awaited
    int id = 0;            // the transaction id the awaited reply carries
    quint8 mode = 0;       // the RectMode that sent the request
    int setMs = 0;         // the wait as it was set
    int waitedMs = 0;      // how long the reply has been waited for, in whole ticks
    int tickMs = 0;        // the scheduler's tick while it is waited for
    int linkMs = 0;        // what the link's replies call for lately (0: the floors alone)
    bool awaiting = false; // a request went out on TCP and no reply has come since
    int silentMs = 0;      // how long requests have gone unanswered
    bool noReplyShown = false;
};

// The scheduler sent a request on TCP: its reply is awaited for floorMs, or longer where the link
// calls for it.
void ArmReplyWait(TcpReplyWait& wait, int transactionId, quint8 rectMode, int floorMs, int tickMs);
// One tick of tickMs while a reply is awaited; true when the wait ran out on it. The next wait
// is then twice as long, up to the bound.
bool RunReplyWait(TcpReplyWait& wait, int tickMs);
// A reply to the last request (transactionId) came, the awaited one or any other.
void ReplyArrived(TcpReplyWait& wait, int transactionId);

} // namespace qvn
