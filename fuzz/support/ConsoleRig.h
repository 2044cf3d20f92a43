#pragma once

#include "CheckedGrid.h"
#include "FuzzInput.h"
#include "FuzzNotifier.h"
#include "console/core/ConsoleHost.h"
#include "console/core/MainState.h"
#include "console/core/ReplyDispatcher.h"
#include "console/core/RequestScheduler.h"
#include "shared/alarms/AlarmNames.h"
#include "shared/history/HistoryDownload.h"
#include "shared/history/HistoryView.h"

#include <QByteArray>

#include <functional>
#include <utility>
#include <vector>

// The controller console's receive side without its windows: the state the main window shares,
// its scheduler, dispatcher and history download, and a host that decodes each reply with the
// decoders the pages use. Every step checks what must hold whatever the controller sends:
//   - no register write leaves but the pairs a dialog queued, in their order, each once, and the
//     closing write only after a batch that asked for it;
//   - a success box only for the last echo of a queued batch or the acknowledgement of a record
//     a dialog sent, and at most once for each; a failure box only for a batch (or its closing
//     write) cut short by a lost echo or a link drop, or for a record's refusal; one box for a
//     batch however it ends;
//   - history rows only inside the grid the count made, each once and in order;
//   - a register block decoded only from a reply whose data is exactly that block's registers.
// Indexes outside their tables stop the run through the sanitizers and the library's own checks.
namespace qvn::fuzz {

class ConsoleRig : public ConsoleHost, public HistoryDownload::Host {
public:
    explicit ConsoleRig(quint8 connMode);

    // Puts the console in the state the set-up bytes choose: what the scheduler is doing, a write
    // batch of a dialog (started, with or without its closing write, its dialog open or closed), a
    // history download, and the record a dialog sent last.
    void setUp(FuzzInput& input);

    // Plays the input's steps after the set-up: 0 is a Timer1 tick, 255 a tick of the history
    // watchdog, 254 a link drop where the link has one (linkDrop set), any other n one read of
    // the next n bytes.
    void play(FuzzInput& input, const std::function<void(const QByteArray&)>& read,
              const std::function<void()>& linkDrop = {});

    // Timer1, Timer6 and the history watchdog, as their timers would fire them.
    void tick();
    void watchdogTick();
    // The receive path hands over a taken frame: state.RecvData and state.ReplyFunction are set.
    void dispatch();

    MainState state;

    // ConsoleHost
    void ReadPara(const QByteArray& startText, const QByteArray& countText) override;
    void WritePara(int reg, int value) override;
    void SendCommand(const QByteArray& functionText, int d1, int d2, int d3) override;
    void SendBlockCommand(int address, int function, int kind, int subOperation, int index) override;
    void SendFrame(const QByteArray& pdu) override;
    void setSchedulerInterval(int milliseconds) override { interval = milliseconds; }
    void enableScheduler() override {}
    void startClosingWrite() override;
    void hideGauge() override {}
    void endDialogRead() override {}
    void showNoReply(bool) override {}
    void Status_Display() override;
    void NetBlock_Display() override;
    void ParseRectTable() override;
    void Log_Count(int kind) override;
    void Log_Receive() override;

    // HistoryDownload::Host
    HistoryView* historyView(int kind) override;
    void setSchedulerRunning(bool) override {}

private:
    void sent();
    // Runs a tick or a link drop: a failure box it shows must be the one of a batch it cut, or of
    // the record a dialog sent, which a link drop ends.
    void checkCut(const std::function<void()>& step);
    void checkBoxes(const QByteArray& recordBefore, bool batchEndedHere);

    FuzzNotifier boxes;
    AlarmNameTable names = BuildAlarmNameTable();
    RequestScheduler scheduler{state, *this};
    ReplyDispatcher dispatcher{state, *this};
    HistoryDownload history{{state.RectMode, state.HistoryIndex, state.HistoryTotal, state.HistoryActive,
                             state.HistoryAsked, state.AutoRequest},
                            {rect_mode::Poll, rect_mode::HistoryCount, rect_mode::HistoryFirstRecord},
                            names,
                            *this};
    CheckedGrid grid;
    int interval = 20;

    std::vector<std::pair<int, int>> expectedWrites; // in the order they must leave
    size_t writesSent = 0;
    bool closingWriteAsked = false;
    bool closingWriteDue = false;
    int batchResultsAllowed = 0; // the batch's success or failure box
    int recordResultsAllowed = 0;
};

} // namespace qvn::fuzz
