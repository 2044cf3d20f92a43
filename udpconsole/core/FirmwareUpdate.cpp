#include "FirmwareUpdate.h"

#include "UdpFrames.h"
#include "UpdateFrames.h"
#include "shared/platform/Clock.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/text/Serfunc.h"

#include <QRegularExpression>

namespace qvn::udp {

namespace {

constexpr int ResultOk = 0;
constexpr int ResultAlreadyUpdating = 1; // the controller was in update mode already
constexpr int FlashEnd = 500;
constexpr int FlashStep = 10;

// cbRefuse's items in order give these actions.
constexpr int ActionByItem[] = {update_action::CopyAndRestart, update_action::Copy, update_action::Discard};

const char* const SessionEnded = "the link was closed or another login began";

QString StepErrorLine(int step) {
    return QStringLiteral("Updata step %1 Error").arg(step);
}

// What the operator is told of an update that ended while no dialog showed it.
QString FinishedReport(const char* report) {
    return QStringLiteral("Firmware update finished: %1.").arg(QString::fromUtf8(report));
}

// ended is "failed" or "stopped", why what ended it. The block named is the one the update was
// at: being sent, or awaiting its reply (the last one while the final frame awaits its reply).
QString UnfinishedReport(const char* ended, const FirmwareUpdateState& st, const QString& why) {
    return QStringLiteral("Firmware update %1 at block %2 of %3: %4. Start the update again.")
        .arg(QString::fromUtf8(ended))
        .arg(st.BlockNo)
        .arg(st.BlockTotal)
        .arg(why);
}

} // namespace

QString LogTimeText(const QDateTime& at, const QLocale& locale) {
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Qt's long format ends in the zone ("t", "tttt"); the log's times are local and show none.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    timeFormat.remove(zone);
    return locale.toString(at.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(at.time(), timeFormat.trimmed());
}

FirmwareUpdate::FirmwareUpdate(UdpHost& host) : host(host) {}

void FirmwareUpdate::attach(FirmwareUpdateView& view) {
    inSight = true;
    if (st.Running) {
        shown.moveTo(view);
        return;
    }
    stop("the firmware dialog was opened again");
    st = FirmwareUpdateState{};
    shown.startOver(&view);
}

void FirmwareUpdate::detach(const FirmwareUpdateView& view) {
    if (!isAttachedTo(view))
        return;
    stop("the program is ending");
    shown.startOver(nullptr);
}

void FirmwareUpdate::putOutOfSight(const FirmwareUpdateView& view) {
    if (isAttachedTo(view))
        inSight = false;
}

void FirmwareUpdate::endWithOperatorSession() {
    // Only a running update is told: one that stood after a refused reply was told then.
    const bool running = st.Running;
    const bool flashing = st.UpdateStep == update_step::Idle;
    stop(SessionEnded); // leaves the block numbers as they were
    if (!running)
        return;
    inSight = false;
    if (flashing)
        ended(Notifier::Kind::Information, FinishedReport("Copy and Restart OK"));
    else
        ended(Notifier::Kind::Warning, UnfinishedReport("stopped", st, QString::fromUtf8(SessionEnded)));
}

void FirmwareUpdate::stop(const char* why) {
    shown.setResendTimer(false);
    shown.setFlashTimer(false);
    const bool unfinished = st.UpdateStep != update_step::Idle;
    // Idle takes no reply, and without a frame to repeat a queued resend tick sends nothing.
    st.UpdateStep = update_step::Idle;
    st.LastBlockFrame.clear();
    st.Running = false;
    if (!unfinished)
        return;
    const QString line =
        QStringLiteral("Update stopped: %1. Start the update again.").arg(QString::fromUtf8(why));
    log(line);
    TraceLine(line.toUtf8());
}

void FirmwareUpdate::setFile(const QByteArray& bytes) {
    st.FileData = bytes;
    st.PendingData = bytes;
    st.BlockNo = 1;
}

bool FirmwareUpdate::start(int actionIndex) {
    // With no byte there is no block: the start frame would announce none and the block
    // progress would have no total.
    if (!hasFile() || st.Running)
        return false;
    st.PendingData = st.FileData;
    st.UpdateRetryCount = 0;
    st.FullBlocks = int(st.FileData.size() / FirmwareBlockSize);
    st.RestLength = int(st.FileData.size() % FirmwareBlockSize);
    st.BlockTotal = FirmwareBlockTotal(st.FileData.size());
    st.BlockNo = 1;
    shown.setGauge(0);
    st.UpdateStep = update_step::Started;
    st.Running = true;
    st.UpdateAction = ActionByItem[qBound(0, actionIndex, int(std::size(ActionByItem)) - 1)];
    send(UpdateStartFrame(st.FullBlocks));
    shown.setStatusText(QStringLiteral("DataFlash Writing....."));
    logWithTime(QStringLiteral("Update Start! <<---"));
    return true;
}

void FirmwareUpdate::Send_Block(bool cut) {
    if (cut) {
        if (st.PendingData.isEmpty())
            return; // every block is out already; nothing may go out under a new number
        const CutBlock block = CutNextBlock(st.PendingData);
        st.BlockData = block.data;
        if (block.last)
            st.UpdateStep = update_step::LastBlock;
    }
    shown.setGauge(st.BlockNo * 100 / st.BlockTotal);
    st.LastBlockFrame = UpdateBlockFrame(st.BlockNo, st.BlockData);
    shown.setResendTimer(true);
    send(st.LastBlockFrame);
    logBlock();
}

void FirmwareUpdate::Send_Final() {
    st.UpdateStep = update_step::Final;
    st.Running = true;
    send(UpdateFinalFrame(st.UpdateAction, st.RestLength));
    logWithTime(QStringLiteral("Update Ending! <<---"));
}

void FirmwareUpdate::Timer2Timer() {
    if (st.UpdateStep == update_step::Idle || st.LastBlockFrame.isEmpty())
        return; // no update, or a tick that was already queued when it ended
    log(QStringLiteral("Retry : [%1] ").arg(st.UpdateRetryCount));
    ++st.UpdateRetryCount;
    send(st.LastBlockFrame);
    logBlock();
}

void FirmwareUpdate::Timer1Timer() {
    // The progress runs only after the controller's report, until its end or a stop; a tick
    // that was already queued when it ended does nothing.
    if (!st.Running || st.UpdateStep != update_step::Idle || st.FlashCount >= FlashEnd)
        return;
    shown.setFlashTimer(false);
    st.FlashCount += FlashStep;
    const int gauge = st.FlashCount * 100 / FlashEnd;
    shown.setGauge(gauge);
    if (st.FlashCount < FlashEnd)
        shown.setFlashTimer(true);
    if (gauge == 100) {
        logWithTime(QStringLiteral("Flash Writing OK!<<---"));
        st.Running = false;
        ended(Notifier::Kind::Information, FinishedReport("Flash Writing OK"));
    }
}

void FirmwareUpdate::ReFusing(const QByteArray& reply) {
    const QByteArray fields = reply.mid(8);
    st.UpdateRetryCount = 0;
    shown.setResendTimer(false);
    const int result = BytesToInt(fields, 2);
    const int value = BytesToInt(fields.mid(2), 2);
    // The controller answers the step again: an update that stood after a refused reply runs
    // again, unless this reply is refused too.
    const bool stood = st.UpdateStep != update_step::Idle && !st.Running;
    if (st.UpdateStep != update_step::Idle)
        st.Running = true;
    switch (st.UpdateStep) {
    case update_step::Started:
        standbyReply(result);
        break;
    case update_step::Blocks:
        blockReply(result, value);
        break;
    case update_step::LastBlock:
        lastBlockReply(result, value);
        break;
    case update_step::Final:
        finalReply(result, value);
        break;
    default: // no update runs
        break;
    }
    // A refused reply ends the update where it stands; once refused, the same again is no news.
    if (!stood && !st.Running && st.UpdateStep != update_step::Idle)
        ended(Notifier::Kind::Error, UnfinishedReport("failed", st, StepErrorLine(st.UpdateStep)));
}

void FirmwareUpdate::standbyReply(int result) {
    if (result == ResultOk) {
        logWithTime(QStringLiteral("Refuse standby ok! --->"));
        st.UpdateStep = update_step::Blocks;
        Send_Block(true);
    } else if (result == ResultAlreadyUpdating) {
        // Nothing goes out; the next reply is taken as the standby reply again.
        logWithTime(QStringLiteral("already Refuse mode restart! --->"));
    } else {
        stepError();
    }
}

void FirmwareUpdate::blockReply(int result, int value) {
    if (result != ResultOk && result != ResultAlreadyUpdating) {
        stepError();
        return;
    }
    // A reply naming another block (late or repeated) brings the current block again.
    if (value == st.BlockNo) {
        ++st.BlockNo;
        Send_Block(true);
    } else {
        Send_Block(false);
    }
}

void FirmwareUpdate::lastBlockReply(int result, int value) {
    if (result != ResultOk) {
        stepError();
        return;
    }
    // Only the last block's own reply ends the transfer: a late reply to the block before it
    // would end it with the last block perhaps lost.
    if (value == st.BlockNo)
        Send_Final();
    else
        Send_Block(false);
}

void FirmwareUpdate::finalReply(int result, int value) {
    if (result != ResultOk) {
        stepError();
        return;
    }
    // The final frame's reply names the action sent. Another value is no report of it: a late
    // or repeated reply to the last block (numbered 2, 4 or 8 perhaps) would otherwise report
    // an action nobody asked for.
    if (value != st.UpdateAction)
        return;
    // The update is over: a repeated reply reports nothing again and restarts no progress.
    st.UpdateStep = update_step::Idle;
    switch (value) {
    case update_action::CopyAndRestart:
        logWithTime(QStringLiteral("Copy and Restart OK <<--- "));
        shown.setStatusText(QStringLiteral("Flash WRITING..."));
        st.FlashCount = 0;
        shown.setFlashTimer(true);
        shown.setGauge(0);
        break;
    case update_action::Copy:
        logWithTime(QStringLiteral("Copy OK <<--- "));
        st.Running = false;
        ended(Notifier::Kind::Information, FinishedReport("Copy OK"));
        break;
    case update_action::Discard:
        logWithTime(QStringLiteral("Data Erase OK <<--- "));
        st.Running = false;
        ended(Notifier::Kind::Information, FinishedReport("Data Erase OK"));
        break;
    default:
        break;
    }
}

void FirmwareUpdate::stepError() {
    log(StepErrorLine(st.UpdateStep));
    st.Running = false;
}

void FirmwareUpdate::ended(Notifier::Kind kind, const QString& report) {
    // A dialog in view has said it all in its log already.
    if (!inSight)
        Notifier::current().show(kind, report);
}

void FirmwareUpdate::send(const QByteArray& frame) {
    // Bare hex: the update's frames are neither numbered nor counted in the send trace.
    host.traceSend(QString::fromLatin1(BytesToHex(frame)));
    host.SendToController(frame);
}

void FirmwareUpdate::log(const QString& line) {
    shown.addLogLine(line);
}

void FirmwareUpdate::logWithTime(const QString& line) {
    log(line + LogTimeText(Clock::now()));
}

void FirmwareUpdate::logBlock() {
    log(QStringLiteral("Update : [%1] %2Byte").arg(st.BlockNo).arg(st.BlockData.size()));
}

} // namespace qvn::udp
