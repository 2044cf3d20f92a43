#pragma once

#include "shared/history/RecordRequest.h"
#include "shared/link/ReplyTimer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// What the UDP console's main window shares with its scheduler and dialogs.
namespace qvn::udp {

// The controller listens on this UDP port; the console sends from LocalPort.
inline constexpr quint16 ControllerPort = 8192;
inline constexpr quint16 DefaultLocalPort = 1000;

// RectMode values the scheduler knows; any other value sends nothing.
namespace rect_mode {
inline constexpr quint8 Poll = 0;
inline constexpr quint8 IpSetting = 5;      // an IP settings frame waits
inline constexpr quint8 AclSetting = 6;     // an ACL settings frame waits
inline constexpr quint8 AlarmSetting = 7;   // an alarm-mask frame waits
inline constexpr quint8 OperateSetting = 8; // an operating-settings frame waits
inline constexpr quint8 LogCount = 14;      // log download: count requests
inline constexpr quint8 LogRecords = 15;    // log download: record requests
inline constexpr quint8 Paused = 20;        // a dialog owns the link
} // namespace rect_mode

// The four setting frames, by the dialog that builds each.
enum class SettingKind { Ip, Acl, Alarm, Operate };
inline constexpr int SettingKindCount = 4;

// The log download's count or record request on the link, and the wait for its answer: the
// request that went out last, so that an answer of the other kind never ends its wait.
struct LogRequestOnLink {
    int sub = 0; // LogSubCount or LogSubRecord (UdpFrames.h); 0 before the first
    ReplyTimer wait;
};

// The setting frame on the link, from the tick that sent it until its acknowledgement came or the
// wait for it ran out (SettingAck.h).
struct SettingOnLink {
    std::optional<SettingKind> awaited; // none: no setting frame awaits an acknowledgement
    ReplyTimer wait;
    bool refusedMeanwhile = false; // an OK was refused while the frame awaited its acknowledgement
};

struct UdpMainState {
    quint8 LoggedIn = 0; // 1 from the operator's login until exit
    // The operator session: a new one starts at the login and at each disconnect. A dialog sends
    // only in the session it was opened in.
    int OperatorSession = 0;
    quint8 RectMode = 0; // request state of the scheduler
    QString PC_IP;       // the PC's own address the socket binds to
    int LocalPort = DefaultLocalPort;
    int SendCount = 0;   // number of the next send trace line
    int RecvCount = 0;   // number of the next receive trace line
    QByteArray RecvData; // the last datagram received

    // Requests, log download and scheduler turns.
    int FrameSeq = 0; // sequence of status and log requests; survives a disconnect
    // Payloads the settings dialogs leave for the scheduler's next setting frame.
    QByteArray IPSetData;
    QByteArray ACLSetData;
    QByteArray AlarmSetData;
    QByteArray OperateSetData;
    int HistoryIndex = 0;      // 1-based record reply awaited, and its grid row
    int HistoryTotal = 0;      // records of the last count reply
    int HistoryActive = 0;     // 1 while a log download's window is open and unfinished
    RecordRequest HistoryAsked; // the record request awaiting its answer
    int AutoRequest = 0;       // 1 while the history window wants record requests restored
    int CountRequestTurns = 0; // ticks of state 14 since its last count request
    LogRequestOnLink LogRequest;
    SettingOnLink SettingAck;
    // When each status request still unanswered was written, the oldest first (StatusAnswers.h).
    QList<qint64> StatusRequestsOnLink;
    // What the link's answers took lately, status replies included: every wait on the link
    // follows it.
    LinkPace Pace;
};

} // namespace qvn::udp
