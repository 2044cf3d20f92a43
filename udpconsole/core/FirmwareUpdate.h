#pragma once

#include "FirmwareUpdateShown.h"
#include "FirmwareUpdateView.h"
#include "UdpHost.h"
#include "shared/platform/Notifier.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

// One firmware update, stop and wait: the start frame, the blocks one by one, each sent again
// every second until a reply comes, the final command, the controller's report, then the
// flash progress. The main window holds the one session of the program; the firmware dialog
// opened last binds it (gauge, labels, log, its two timers). Closing that dialog leaves the
// update running to its end, and a dialog opened while it runs shows it and takes it over; the
// end of the operator session or the dialog's end at exit stop it. An update that ends while
// no dialog shows it is told to the operator in a box. Timers are the dialog's: a test calls
// their handlers instead.
namespace qvn::udp {

// UpdateStep values.
namespace update_step {
inline constexpr int Idle = 0;      // no update runs, or it ended: replies are ignored
inline constexpr int Started = 1;   // start frame sent, standby reply awaited
inline constexpr int Blocks = 2;    // blocks going out
inline constexpr int LastBlock = 3; // the last block sent
inline constexpr int Final = 4;     // final frame sent
} // namespace update_step

struct FirmwareUpdateState {
    QByteArray FileData;       // the file as read
    QByteArray PendingData;    // bytes not cut into blocks yet
    QByteArray BlockData;      // the block being sent, padded when it is the last
    int BlockNo = 1;           // number of the block being sent, from 1
    int FullBlocks = 0;        // length div 200
    int RestLength = 0;        // length mod 200
    int BlockTotal = 0;        // FullBlocks, plus 1 for a remainder
    int UpdateAction = 2;      // the final frame's action: 2 copy and restart, 4 copy, 8 discard
    int FlashCount = 0;        // flash progress, 0 to 500
    int UpdateStep = 0;        // update_step
    int UpdateRetryCount = 0;  // resends since the last reply or the start
    QByteArray LastBlockFrame; // the last block frame sent, for resends
    bool Running = false;      // from the start frame to the update's end (isRunning)
};

// The local date and time a log line ends in: the short date, a blank, the long time (without
// a time zone, which the operator's clock never showed).
QString LogTimeText(const QDateTime& at, const QLocale& locale = QLocale::system());

class FirmwareUpdate {
public:
    explicit FirmwareUpdate(UdpHost& host);

    // A firmware dialog opens and binds the session. While an update runs, the dialog shows it
    // (its log so far, gauge, status and timers; the file is state().FileData) and the update
    // goes on there: the operator opened the dialog again to see how it goes. Otherwise the
    // dialog starts without a file and without an update, and one that stood after a refused
    // reply is stopped as stop() says.
    void attach(FirmwareUpdateView& view);
    // That dialog goes (at exit): the update stops as stop() says and nothing is shown any more.
    void detach(const FirmwareUpdateView& view);
    bool isAttachedTo(const FirmwareUpdateView& view) const { return shown.shownIn() == &view; }
    // That dialog was closed and its update goes on unseen: when the update ends (finished, or
    // refused by the controller) the operator is told in a box, until a dialog shows it again.
    void putOutOfSight(const FirmwareUpdateView& view);

    // The loaded file: FileData and PendingData, BlockNo 1.
    void setFile(const QByteArray& bytes);
    bool hasFile() const { return !st.FileData.isEmpty(); }
    // From the start frame to the update's end: the controller's report of the action sent and,
    // after "copy and restart", the flash progress to its end; a reply the step does not expect,
    // after which nothing more goes out (until a later reply to the step is taken); or a stop.
    bool isRunning() const { return st.Running; }

    // The operator session ends ("통신해제", a new login): the update stops as stop() says. Its
    // next frames would reach whatever controller the next link names, which never saw the
    // blocks before them. Its dialog is put away with the operator session, so a running update
    // is told to the operator in a box: stopped at block k of n and to be started again, or,
    // during the flash progress, finished.
    void endWithOperatorSession();

    // "update": the start frame, once. actionIndex is cbRefuse's item (2, 4 or 8 by item).
    // Refused (false, nothing sent) when there is no byte to send, or while an update runs: it
    // would start the file over under the controller's feet.
    bool start(int actionIndex);
    // A block frame: with cut the next block off PendingData, without the same block again.
    void Send_Block(bool cut);
    // The final frame, once.
    void Send_Final();
    // Resend of the last block frame; one tick of the dialog's Timer2.
    void Timer2Timer();
    // One tick of the flash progress (the dialog's Timer1).
    void Timer1Timer();
    // An ACK_UPDATE reply of 12 bytes or more.
    void ReFusing(const QByteArray& reply);

    const FirmwareUpdateState& state() const { return st; }

private:
    // Stops the update at once: its timers stop, and no frame of it goes out again, whatever
    // tick or reply comes later. An update between its start frame and its end (one standing
    // after a refused reply included) must be started again: the log and the console say so and
    // why. Only the flash progress after the controller reported the update done just stops.
    void stop(const char* why);
    void standbyReply(int result);
    void blockReply(int result, int value);
    void lastBlockReply(int result, int value);
    void finalReply(int result, int value);
    // A reply the step does not expect: its error line ("Updata step N Error", N the step), and
    // the update stands still.
    void stepError();
    // The update ended: a box tells the operator when no dialog shows it.
    void ended(Notifier::Kind kind, const QString& report);
    void send(const QByteArray& frame);
    void log(const QString& line);
    void logWithTime(const QString& line);
    void logBlock();

    UdpHost& host;
    // Everything the update shows goes through this to the dialog bound, which is kept.
    FirmwareUpdateShown shown;
    // Whether the dialog bound shows the update (it was not closed since it bound it).
    bool inSight = true;
    FirmwareUpdateState st;
};

} // namespace qvn::udp
