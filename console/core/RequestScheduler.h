#pragma once

#include "ConsoleHost.h"
#include "MainState.h"
#include "ReplyWait.h"

// The console's only source of requests: one turn per Timer1 tick. A turn is due when SendNow
// is set; it sends what RectMode names. While RectMode is 19 or below every third tick makes a
// turn due again, answered or not, so an unanswered request is simply asked again.
//
// On TCP a request is asked again only once its reply can no longer come (ReplyWait.h): a reply
// is matched by the transaction id of the last request alone, so a request repeated before a
// slow controller's reply arrives makes that reply worthless, and a link slower than three ticks
// would never get past the first request. A reply quicker than the three ticks keeps the cadence,
// and the serial link is unchanged.
namespace qvn {

// Timer1 intervals.
namespace interval {
inline constexpr int SerialPoll = 200;
inline constexpr int SerialPollDuringAlarmTest = 400;
inline constexpr int TcpPoll = 300;
inline constexpr int SerialSequence = 40;
inline constexpr int TcpSequence = 20;
inline constexpr int HistoryFirstRecord = 40;
inline constexpr int HistoryNextRecord = 30;
} // namespace interval

// Ends a dialog's re-read of the dry contacts: polling reads the two register blocks again,
// progress goes to the main window's gauge, and the dialog hides its gauge and enables its
// buttons. RectMode is the caller's to set.
void EndDialogRead(MainState& state, ConsoleHost& host);

class RequestScheduler {
public:
    RequestScheduler(MainState& state, ConsoleHost& host);

    // Timer1Timer.
    void tick();
    // A dialog's re-read of the controller (sets DialogRefresh; the caller sets the rest of its
    // sequence afterwards).
    void StartDialogRead(int rectMode);

    // Due turns of state 14 since its last count request.
    int CountRequestTurns = 0;

private:
    void sendDueRequest();
    void poll();
    // After a due turn: arms the reply wait when the turn sent a request that waits for its reply.
    void awaitReply(int transactionIdBefore);
    // Runs the reply wait down by one tick's time; it ends when the reply can no longer come.
    void runReplyWait();
    // Tells the operator when requests have gone unanswered for a while, and when replies come again.
    void watchReplies();

    MainState& state;
    ConsoleHost& host;
};

} // namespace qvn
