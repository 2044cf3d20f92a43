#include "ReplyDispatcher.h"

#include "ModbusFrame.h"
#include "RequestScheduler.h"
#include "WriteHold.h"
#include "shared/link/SettingResult.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/Notifier.h"
#include "shared/text/Serfunc.h"

namespace qvn {

namespace {

constexpr int ResultSuccess = 1;
constexpr int ResultFailure = 2;

// Function 0x64 and 0x41 replies: 16-bit length, then two selector bytes.
constexpr int ConfigHeadSize = 4;
// Function 0x47 replies: 16-bit length, then the sub-operation byte.
constexpr int NetworkHeadSize = 3;

int takeByte(QByteArray& data) {
    return quint8(CutFront(data, 1).at(0));
}

// The record frames the dialogs send, as kept in SentFrameCopy: their head up to the selector
// bytes, which an acknowledgement's parse skips.
const QByteArray ControllerInfoFrameHead = QByteArray::fromHex("0164");
const QByteArray ControllerInfoSelector = QByteArray::fromHex("0102");
const QByteArray DryContactSelector = QByteArray::fromHex("0107");
constexpr int ConfigFrameHeadSize = 6;  // 01 64 LEN LEN group sub
constexpr int NetworkFrameHeadSize = 5; // 01 47 LEN LEN 02
const QByteArray IPSetFrameHead = QByteArray::fromHex("0147002c02");
// A history clear request: 01 41 00 02, then the kind and sub-operation 3.
const QByteArray ClearFrameHead = QByteArray::fromHex("01410002");
constexpr int ClearSubOperation = 3;

// The 16-bit length field at the front of an own-function reply's data, taken off. It must count
// exactly the bytes that follow in the frame: a shorter one would leave bytes in the frame that no
// field owns, a longer one fields that the frame does not hold. Either is a bad frame.
bool takeFittingLength(QByteArray& data, const char* function) {
    const QByteArray field = CutFront(data, 2);
    const int length = quint8(field[0]) * 256 + quint8(field[1]);
    if (length == data.size())
        return true;
    TraceLine(QByteArray("Reply dropped: the length field ") + QByteArray::number(length) + " of a " +
              function + " reply does not fit its " + QByteArray::number(data.size()) + " data bytes");
    return false;
}

bool isConfigFrame(const QByteArray& frame, const QByteArray& selector) {
    return frame.size() > ConfigFrameHeadSize && frame.startsWith(ControllerInfoFrameHead) &&
           frame.mid(4, 2) == selector;
}

} // namespace

ReplyDispatcher::ReplyDispatcher(MainState& state, ConsoleHost& host) : state(state), host(host) {}

void ReplyDispatcher::DispatchReply() {
    switch (state.ReplyFunction) {
    case FC_READ_INPUT:
        readRegisters();
        break;
    case FC_WRITE_SINGLE:
        writeEcho();
        break;
    case FC_CONFIG:
        config();
        break;
    case FC_NETWORK:
        network();
        break;
    case FC_RECT:
        rectifierTable();
        break;
    case FC_LOG:
        history();
        break;
    default: // exception replies and functions this console never asks for
        break;
    }
}

void ReplyDispatcher::readRegisters() {
    if (state.RecvData.isEmpty())
        return;
    const QByteArray byteCount = CutFront(state.RecvData, 1);
    const int expectedBytes = quint8(byteCount.at(0));
    // The byte count must fit the frame: a reply cut short, or one whose count is shorter than
    // the bytes that follow it, is a bad frame and the block is asked again.
    if (state.RecvData.size() != expectedBytes) {
        TraceLine("Reply dropped: byte count " + QByteArray::number(expectedBytes) +
                  " of a register read does not fit its " + QByteArray::number(state.RecvData.size()) +
                  " data bytes");
        return;
    }
    const QByteArray countText = BytesToHex(byteCount);
    if (state.ReadBlockIndex == 0 && countText == state.ReadBlocks[0].byteCountText) {
        host.Status_Display();
        state.ReadBlockIndex = 1;
    } else if (state.ReadBlockIndex == 1 && countText == state.ReadBlocks[1].byteCountText) {
        host.NetBlock_Display();
        state.ReadBlockIndex = 0;
    }
}

void ReplyDispatcher::writeEcho() {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    // Only a write that waits for its echo acts on one. Any other echo (a batch that has ended,
    // was abandoned or never ran, or a peer that answers anything with 06) would report a
    // success nobody asked for, send pairs of a dead batch or end the connect sequence early.
    if (!queue.running) {
        TraceLine("Echo dropped: no write waits for it");
        return;
    }
    // An echo repeats the register and the value written: another value was not written, and a
    // late copy of an earlier echo answers no later write.
    if (!IsAwaitedEcho(state, state.RecvData)) {
        TraceLine("Echo dropped: not the echo of the register and value written");
        return;
    }
    if (queue.count > 0) {
        ++state.ProgressStep;
        const size_t next = size_t(queue.count);
        host.WritePara(queue.registers[next], queue.values[next]);
        AwaitEcho(state, queue.registers[next], queue.values[next]);
        --queue.count;
        return;
    }
    if (state.FinalWritePending == 1) {
        AwaitClosingWrite(state);
        host.startClosingWrite();
        return;
    }
    EchoesComplete(state);
    const bool dialogLeft = TakeLinkBackAtEnd(state);
    ShowSettingSuccess(TakeRefusedMeanwhile(state), [this, dialogLeft] {
        // The link goes back where the batch had it: from a dialog closed while its batch ran,
        // from the writes on TCP, and after an alarm test's writes. Whatever window was opened
        // meanwhile gets its request then, polling otherwise.
        if (dialogLeft || state.AlarmTestMode == 1 || state.ConnMode == ConnTcp)
            ResumePolling(state);
    });
}

void ReplyDispatcher::config() {
    if (state.RecvData.size() < ConfigHeadSize || !takeFittingLength(state.RecvData, "configuration"))
        return;
    CutFront(state.RecvData, 1); // group
    switch (takeByte(state.RecvData)) {
    case 1: {
        if (!ParseControllerInfo(state.RecvData, state.ControllerInfo))
            return;
        ++state.ProgressStep;
        if (state.DialogRefresh == 1) {
            state.RectMode = rect_mode::DialogOwnsLink;
            state.DialogRefresh = 0;
        } else if (state.RectMode == rect_mode::ControllerInfo) {
            // Only the state that asked moves on: a late or repeated reply must not push any
            // other state (polling, a dialog's 20) to the next value.
            state.ConfigGroup = 1;
            state.ReadBlockIndex = 6;
            state.ConfigRecordNo = 1;
            state.RectMode = rect_mode::DryContacts;
        }
        break;
    }
    case 2:
        controllerInfoAck();
        break;
    case 6:
        dryContactRecord();
        break;
    case 7:
        dryContactAck();
        break;
    default:
        break;
    }
}

void ReplyDispatcher::controllerInfoAck() {
    if (state.RecvData.isEmpty())
        return;
    if (!isConfigFrame(state.SentFrameCopy, ControllerInfoSelector)) {
        dropUnaskedAcknowledgement("controller information");
        return;
    }
    ++state.ProgressStep;
    const int result = takeByte(state.RecvData);
    if (result == ResultSuccess) {
        const QByteArray sent = state.SentFrameCopy.mid(ConfigFrameHeadSize);
        // Hardware version, three zero bytes, the date bytes present, four serial bytes.
        ParseSentControllerInfo(sent, int(sent.size()) - 8, state.ControllerInfo);
    }
    reportResult(result);
}

void ReplyDispatcher::dryContactRecord() {
    const int contact = ParseDryContact(state.RecvData, state.DryContacts);
    if (contact == 0) {
        // Not written past the tables; the record is asked again like an unanswered one.
        TraceLine("Dry-contact record dropped: " + BytesToHex(state.RecvData.left(4)) +
                  " (contact 1 to 16, name of at most 27 bytes, as long as it claims)");
        return;
    }
    ++state.ProgressStep;
    // A record other than the one asked (a late reply to an earlier request) is stored, but the
    // read does not move on, and the record asked still waits for its answer.
    if (contact != state.ConfigRecordNo) {
        KeepAwaiting(state.Awaited);
        return;
    }
    if (state.ConfigRecordNo < 5) {
        ++state.ConfigRecordNo;
    } else if (state.DialogRefresh == 1) {
        state.RectMode = rect_mode::Poll;
        EndDialogRead(state, host);
    } else if (state.RectMode == rect_mode::DryContacts) {
        state.RectMode = rect_mode::NetworkSettings;
    }
}

void ReplyDispatcher::dryContactAck() {
    if (state.RecvData.size() < 2)
        return;
    const int contact = takeByte(state.RecvData);
    const int result = takeByte(state.RecvData);
    const bool sentThisContact = isConfigFrame(state.SentFrameCopy, DryContactSelector) &&
                                 quint8(state.SentFrameCopy.at(ConfigFrameHeadSize)) == contact;
    if (!sentThisContact) {
        dropUnaskedAcknowledgement("dry contact");
        return;
    }
    if (result == ResultSuccess)
        ParseDryContact(state.SentFrameCopy.mid(ConfigFrameHeadSize), state.DryContacts);
    reportResult(result);
}

void ReplyDispatcher::network() {
    if (state.RecvData.size() < NetworkHeadSize || !takeFittingLength(state.RecvData, "network"))
        return;
    switch (takeByte(state.RecvData)) {
    case 1: {
        if (!ParseIPSetRecord(state.RecvData, state.IPSetTexts))
            return;
        ++state.ProgressStep;
        // The end of the connect sequence; a late repeat of this reply leaves whatever state
        // came after it alone.
        if (state.RectMode == rect_mode::NetworkSettings) {
            state.RectMode = rect_mode::Poll;
            state.ReadBlockIndex = 0;
        }
        break;
    }
    case 2:
        networkAck();
        break;
    default:
        break;
    }
}

void ReplyDispatcher::networkAck() {
    if (state.RecvData.isEmpty())
        return;
    if (!state.SentFrameCopy.startsWith(IPSetFrameHead)) {
        dropUnaskedAcknowledgement("IP settings");
        return;
    }
    ++state.ProgressStep;
    const int result = takeByte(state.RecvData);
    if (result == ResultSuccess) {
        ParseIPSetRecord(state.SentFrameCopy.mid(NetworkFrameHeadSize), state.IPSetTexts);
        // The controller now holds the record just sent: a later OK of the same dialog that
        // leaves a block unticked must send that block as written, not as read at opening.
        KeepIPSetTexts(state.IPSetTexts, state.IPSetKept);
    }
    reportResult(result);
}

void ReplyDispatcher::rectifierTable() {
    if (state.RecvData.size() < NetworkHeadSize || !takeFittingLength(state.RecvData, "rectifier"))
        return;
    CutFront(state.RecvData, 1);
    state.RectRow = 1;
    host.ParseRectTable();
}

void ReplyDispatcher::history() {
    if (state.RecvData.size() < ConfigHeadSize || !takeFittingLength(state.RecvData, "history"))
        return;
    const int kind = takeByte(state.RecvData);
    const int subOperation = takeByte(state.RecvData);
    // A count or record of another history (a late answer to a download of another kind, a
    // confused peer) would set this download's rows by another count or fill them by another
    // layout.
    if ((subOperation == 1 || subOperation == 2) && kind != state.HistoryKind) {
        TraceLine("History: reply of history " + QByteArray::number(kind) +
                  " dropped: the download reads history " + QByteArray::number(state.HistoryKind));
        return;
    }
    switch (subOperation) {
    case 1:
        historyCount(kind);
        break;
    case 2:
        historyRecord();
        break;
    case 3:
        historyClearAck(kind);
        break;
    default:
        break;
    }
}

void ReplyDispatcher::historyClearAck(int kind) {
    if (state.RecvData.isEmpty())
        return;
    const QByteArray clearFrame = ClearFrameHead + char(kind) + char(ClearSubOperation);
    if (state.SentFrameCopy != clearFrame) {
        dropUnaskedAcknowledgement("history clear");
        return;
    }
    reportResult(takeByte(state.RecvData));
}

void ReplyDispatcher::dropUnaskedAcknowledgement(const char* record) {
    TraceLine(QByteArray("Acknowledgement dropped: no ") + record + " record waits for it");
}

void ReplyDispatcher::historyCount(int kind) {
    // A count nobody waits for (the window was closed, or a repeated count request was answered
    // twice) would start record requests that no reply ever ends, with polling off for good.
    if (state.HistoryActive != 1 || state.RectMode != rect_mode::HistoryCount) {
        TraceLine("History: count reply dropped: no download waits for a count");
        return;
    }
    if (state.RecvData.size() < 2) {
        TraceLine("History: count reply dropped: it carries no count");
        return;
    }
    host.Log_Count(kind);
    if (state.HistoryTotal <= 0) {
        state.RectMode = rect_mode::Poll;
        state.AutoRequest = 0;
        Notifier::current().message(QStringLiteral("No History data"));
    } else {
        state.RectMode = rect_mode::HistoryFirstRecord;
        host.setSchedulerInterval(interval::HistoryFirstRecord);
    }
}

void ReplyDispatcher::historyRecord() {
    host.Log_Receive();
    // Only a download still running asks for its next record.
    if (state.HistoryActive == 1 && state.HistoryTotal >= state.HistoryIndex) {
        state.RectMode = rect_mode::HistoryNextRecord;
        host.setSchedulerInterval(interval::HistoryNextRecord);
    }
}

void ReplyDispatcher::reportResult(int result) {
    // The record's setting is over, whatever the result: the next setting may go out.
    state.SentFrameCopy.clear();
    const bool afterRefusal = TakeRefusedMeanwhile(state);
    if (result == ResultSuccess)
        ShowSettingSuccess(afterRefusal);
    else if (result == ResultFailure)
        ShowSettingFailure(afterRefusal);
}

} // namespace qvn
