#pragma once

#include "ConsoleHost.h"
#include "MainState.h"

// The console's only source of requests: one turn per Timer1 tick. A turn is due when SendNow
// is set; it sends what RectMode names. While RectMode is 19 or below every third tick makes a
// turn due again, so the third tick is the least spacing between two requests of the scheduler.
//
// One request is on the link at a time (RequestOnLink.h): a due turn goes out only when the
// request before it was answered or its wait has run out, and until then it stays due, neither
// lost nor piled up. So a request is asked again only once its answer can no longer be expected:
// a link slower than three ticks then gets each request once, where asking again on every third
// tick would pile requests up behind a slow controller and make every answer arrive behind the
// request after its own. A link that answers within the three ticks keeps the cadence.
//
// A dialog's setting that found the link taken (a write batch, a record) goes out first on the
// tick the link is free again; while a batch is on the link, its closing write included, nothing
// else goes out.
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

// A turn is due again on every third tick while RectMode is below FirstPausedMode; from it on a
// dialog owns the link and nothing is asked again.
inline constexpr int TicksPerTurn = 3;
inline constexpr int FirstPausedMode = 20;

// How long a polling tick lasts on the link the state names.
int PollIntervalMs(const MainState& state);

// How long requests may go unanswered on TCP before the operator is told.
inline constexpr int NoReplyNoticeMs = 5000;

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
    void dueTurn();
    void sendDueRequest();
    void poll();
    // Tells the operator when requests on TCP have gone unanswered for a while, and when replies
    // come again.
    void watchReplies();

    MainState& state;
    ConsoleHost& host;
};

} // namespace qvn
