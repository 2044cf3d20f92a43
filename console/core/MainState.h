#pragma once

#include "AwaitedReply.h"
#include "ControllerRecords.h"
#include "IPSetFields.h"
#include "ReadBlocks.h"
#include "RectifierView.h"
#include "RegWriteQueue.h"
#include "RegisterImages.h"

#include "shared/history/RecordRequest.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What the console's main window shares with its link, its scheduler and every dialog. One
// plain struct, touched only on the user-interface thread. The initialisers are the values
// the main window starts with.
namespace qvn {

// Link choice of ConnMode.
inline constexpr quint8 ConnSerial = 0;
inline constexpr quint8 ConnTcp = 1;
inline constexpr quint8 ConnChoosing = 2; // connection dialog open, no link chosen yet

// RectMode values the scheduler knows.
namespace rect_mode {
inline constexpr quint8 Poll = 0;
inline constexpr quint8 ControllerInfo = 3;
inline constexpr quint8 DryContacts = 4;
inline constexpr quint8 NetworkSettings = 5;
inline constexpr quint8 RectifierTable = 12;
inline constexpr quint8 HistoryCount = 14;
inline constexpr quint8 HistoryFirstRecord = 15;
inline constexpr quint8 HistoryNextRecord = 16;
inline constexpr quint8 DialogOwnsLink = 20;
inline constexpr quint8 HistoryClear = 23;
} // namespace rect_mode

// A dialog's setting that found the link taken: it goes out on the first tick the link is free.
enum class HeldSetting : quint8 {
    None,
    Batch,  // the first write of RegWriteQueue's batch
    Record, // the record in SentFrameCopy
};

struct MainState {
    quint8 RectMode = rect_mode::ControllerInfo; // what Timer1 sends on its next due turn
    quint8 SendNow = 1;                          // a request is due on the next Timer1 tick
    quint8 RetryCount = 0;                       // ticks until the same request is due again
    quint8 ConnMode = ConnSerial;                // 0 serial, 1 TCP, 2 connection dialog open
    quint8 SerialActive = 0;                     // serial input accepted; while 0 it closes the port
    quint8 SerialOpened = 0;                     // the connection dialog opened the port by choosing serial
    quint8 LoggedIn = 0;
    // The operator session: a new one starts at each login, confirmed logout and confirmed
    // disconnect. A dialog writes only in the session it was opened in.
    int OperatorSession = 0;
    int OperatorLevel = 0;     // 0 user, 1 admin, 2 super
    quint8 DialogRefresh = 0;  // a dialog's re-read runs
    int FinalWritePending = 0; // the batch ends with Timer6's charge-limit write
    int PointRefreshPending = 0;
    quint8 ConfirmKind = 0; // 1 disconnect, 2 logout
    quint8 PartialUpdate = 0;
    // The record frame a dialog sent, from its OK until its acknowledgement, or the end of the
    // wait for it: while it is kept, the record's setting is not over.
    QByteArray SentFrameCopy;
    HeldSetting Held = HeldSetting::None;
    quint8 HistoryKind = 0;   // 1 alarm, 2 data, 3 event log
    int HistoryIndex = 0;     // 1-based record being read
    int HistoryTotal = 0;     // records the controller reported
    int HistoryActive = 0;
    RecordRequest HistoryAsked; // the record request awaiting its answer
    int ReadBlockIndex = 1;  // ReadBlocks entry polled next; also a 0x64 sub-operation
    int ConfigGroup = 1;     // first data byte of function 0x64 requests
    int ConfigRecordNo = 0;  // dry-contact record 1 to 5 asked next
    int DryContactIndex = 0; // 0-based contact of the mapping window
    int AlarmTestMode = 0;
    int ReplyFunction = 0; // function code of the last accepted reply
    int TransactionId = 0; // Modbus/TCP id of the last request sent
    int LastFunction = 0;  // function of the last request sent on TCP
    // The request on the link, on either link: how long its answer may still take (no other
    // request goes out meanwhile), and only its first answer is taken.
    AwaitedReply Awaited;
    int ProgressStep = 0;
    int ProgressSteps = 7;
    QByteArray ProductName = "QVN-7180"; // export titles and file names
    QByteArray RecvData;                 // the accepted reply being decoded
    quint8 FrameReady = 0;               // a complete reply is held, not yet handled
    quint8 RxState = 0;                  // reply assembler state
    ReadBlockTable ReadBlocks = MakeReadBlocks();

    int RectRow = 0;           // the rectifier grid row the next unit is written to
    RectUnitTable RectTable{}; // the two units of the last rectifier table reply
    int AutoRequest = 0;       // a window's own request sequence runs
    InputRegisterImage InputRegs{};
    NetRegisterImage NetRegs{};

    // The controller clock and the 13 value texts of the last decoded block 0, for the data log.
    QByteArray DateText;
    QByteArray TimeText;
    std::array<QByteArray, 13> LogValues;
    // The ACL ranges of the last decoded block 1: starts of ranges 1-5, then their ends.
    std::array<QString, 10> AclRangeTexts;

    RegisterWriteQueue RegWriteQueue;

    // What the connect sequence reads, kept for the dialogs and the status page.
    ControllerInfoRecord ControllerInfo{};
    qvn::IPSetTexts IPSetTexts;
    // The IP settings dialog's values for the blocks its OK does not change: one set for every
    // opening, taken from the record read and from each record the controller acknowledged.
    IPSetFields IPSetKept;
    DryContactTables DryContacts;
    // The mappings the alarm settings dialog sends, per contact as DryContacts.map: refreshed from
    // it when the dialog or a mapping window opens, changed by the mapping window's save.
    DryContactMap DryContactEditMap{};
};

} // namespace qvn
