/*
 * Drives the console's shared state without its windows. setUp turns eight input bytes into a rect
 * mode, a read block, a history download, a sent record and a register write batch. play then runs
 * ticks, watchdog ticks, link drops and reads. The rig stands in for the console's senders and
 * displays: each write it is asked to send is checked against the expected batch order, and each
 * request advances the transaction id over TCP. checkCut and dispatch count the message boxes each
 * step opens. They allow each batch and each record at most one result, and only a result its
 * state can produce.
 */
#include "ConsoleRig.h"

#include "console/core/ConsoleText.h"
#include "console/core/ModbusFrame.h"
#include "console/core/NetworkView.h"
#include "console/core/RectifierView.h"
#include "console/core/RegisterMap.h"
#include "console/core/StatusView.h"
#include "console/core/WriteHold.h"
#include "console/forms/main/RegisterBlock.h"
#include "shared/history/HistoryRecords.h"
#include "shared/text/Serfunc.h"

#include <array>

namespace qvn::fuzz {

namespace {

// Boxes are counted by these exact texts, leading space included.
const QString Success = QStringLiteral(" Setting Sucess!!");
const QString Failure = QStringLiteral(" Setting Fail!!");

// setUp picks one of these by its first byte modulo 10.
constexpr std::array<quint8, 10> RectModes = {
    rect_mode::Poll,
    rect_mode::ControllerInfo,
    rect_mode::DryContacts,
    rect_mode::NetworkSettings,
    rect_mode::RectifierTable,
    rect_mode::HistoryCount,
    rect_mode::HistoryFirstRecord,
    rect_mode::HistoryNextRecord,
    rect_mode::DialogOwnsLink,
    rect_mode::HistoryClear,
};

// The closing write every battery-capacity batch ends with.
const std::pair<int, int> ClosingWrite{55, 10};

// The records the dialogs send, as SendRecordFrame keeps them.
QByteArray sentRecord(int choice, int parameter) {
    // choice is a set-up byte modulo 6, so 0 and 5 leave no record sent. parameter varies the
    // contact number (1-16), the IP bytes and the history kind (1-3).
    switch (choice) {
    case 1: // site record
        return QByteArray::fromHex("0164000d010203000000180b050700002a");
    case 2: // one dry contact: number, use, type, name
        return QByteArray::fromHex("016400090107") + char(1 + parameter % 16) +
               QByteArray::fromHex("0102024142") + char(0);
    case 3: // IP settings
        return QByteArray::fromHex("0147002c02") + QByteArray(44, char(parameter));
    case 4: // history clear
        return QByteArray::fromHex("01410002") + char(1 + parameter % 3) + char(3);
    default:
        return {};
    }
}

} // namespace

// The rig starts logged in, with the serial flag set only for a serial connection.
ConsoleRig::ConsoleRig(quint8 connMode) {
    state.ConnMode = connMode;
    state.SerialActive = connMode == ConnSerial ? 1 : 0;
    state.LoggedIn = 1;
}

void ConsoleRig::setUp(FuzzInput& input) {
    state.RectMode = RectModes[input.byte() % RectModes.size()];
    const int blockAndRecord = input.byte();
    state.ReadBlockIndex = blockAndRecord & 0x07;
    // Bits 4-7 select the config record modulo 6; for example, 0x70 gives 7 % 6 = 1.
    state.ConfigRecordNo = (blockAndRecord >> 4) % 6;
    const int batch = input.byte();
    // Bits 0-2 give the number of queued writes (0-7), bit 3 the closing write, bit 4 alarm test,
    // bit 5 dialog refresh, and bits 6-7 the operator level modulo 3.
    const int pairs = batch & 0x07;
    state.FinalWritePending = (batch >> 3) & 1;
    state.AlarmTestMode = (batch >> 4) & 1;
    state.DialogRefresh = quint8((batch >> 5) & 1);
    state.OperatorLevel = (batch >> 6) % 3;
    const int download = input.byte();
    const int records = input.byte();
    const int recordChoice = input.byte();
    const int parameter = input.byte();
    // The last set-up byte is the id's high byte and parameter is its low byte; for example, 0x12
    // and 0x34 give 0x1234.
    state.TransactionId = input.byte() * 256 + parameter;

    // Bits 0-1 of download choose the history kind, and 0 begins no download.
    if (const int kind = download % 4; kind != 0) {
        const quint8 modeBefore = state.RectMode;
        state.HistoryKind = quint8(kind);
        grid.kind = kind;
        history.begin(kind);
        // Bit 2 delivers the count at once and moves on to the first record. Otherwise, bit 3
        // restores the mode chosen before begin, as after a fall back to polling.
        if (download & 0x04) { // the count came already
            history.Log_Count(kind, records);
            state.RectMode = rect_mode::HistoryFirstRecord;
        } else if (download & 0x08) { // the window is open, the download went back to polling
            state.RectMode = modeBefore;
        }
    }

    state.SentFrameCopy = sentRecord(recordChoice % 6, parameter);
    // A record result box is allowed only when a record was sent.
    recordResultsAllowed = state.SentFrameCopy.isEmpty() ? 0 : 1;

    if (pairs > 0) {
        state.RegWriteQueue.begin();
        // Writes are queued in ascending order but expected in descending order. For example,
        // three pairs expect registers 103, 102, 101, and then 55 if the closing write was asked.
        for (int pair = 1; pair <= pairs; ++pair)
            state.RegWriteQueue.QueueWrite(100 + pair, pair * 100 + parameter);
        for (int pair = pairs; pair >= 1; --pair)
            expectedWrites.emplace_back(100 + pair, pair * 100 + parameter);
        closingWriteAsked = state.FinalWritePending == 1;
        if (closingWriteAsked)
            expectedWrites.push_back(ClosingWrite);
        // The batch may show one result, success or failure.
        batchResultsAllowed = 1;
        StartBatch(state, *this);
        // The batch's dialog was closed while it runs (the set-up's spare bit): the batch goes on.
        if ((download >> 4) & 1)
            GiveLinkBackAtEnd(state);
    } else {
        // Without queued writes, no closing write can be pending.
        state.FinalWritePending = 0;
    }
}

void ConsoleRig::play(FuzzInput& input, const std::function<void(const QByteArray&)>& read,
                      const std::function<void()>& linkDrop) {
    // Step bytes: 0 is a tick, 255 a watchdog tick, and 254 a link drop when the target passes a
    // handler. Any other n, and 254 without a handler, reads the next n bytes.
    while (!input.atEnd()) {
        const int step = input.byte();
        if (step == 0)
            checkCut([this] { tick(); });
        else if (step == 0xff)
            watchdogTick();
        else if (step == 0xfe && linkDrop)
            checkCut(linkDrop);
        else
            read(input.bytes(size_t(step)));
    }
}

// Every box a step opens must be a failure, exactly one for each cut: a batch that stopped running
// or a sent record that was cleared. Each cut uses up its single allowed result.
void ConsoleRig::checkCut(const std::function<void()>& step) {
    const bool writing = state.RegWriteQueue.running;
    const bool recording = !state.SentFrameCopy.isEmpty();
    const int failuresBefore = boxes.count(Failure);
    const int boxesBefore = boxes.total();
    step();
    const int newFailures = boxes.count(Failure) - failuresBefore;
    QVN_FUZZ_REQUIRE(boxes.total() - boxesBefore == newFailures);
    const bool batchCut = writing && !state.RegWriteQueue.running;
    const bool recordCut = recording && state.SentFrameCopy.isEmpty();
    QVN_FUZZ_REQUIRE(newFailures == int(batchCut) + int(recordCut));
    if (batchCut)
        QVN_FUZZ_REQUIRE(batchResultsAllowed-- > 0);
    if (recordCut)
        QVN_FUZZ_REQUIRE(recordResultsAllowed-- > 0);
}

void ConsoleRig::tick() {
    // A closing write that the batch asked for goes out on the next tick, before the scheduler
    // runs.
    if (closingWriteDue) {
        closingWriteDue = false;
        SendClosingWrite(state, *this);
    }
    scheduler.tick();
}

void ConsoleRig::watchdogTick() {
    // The history watchdog acts only while a history window is shown.
    if (grid.kind != 0)
        history.watchdogTick();
}

// Each reply may open at most one result box. A success on a write echo must come from the batch's
// last awaited echo, and any other success, or any failure, needs a record sent before the reply.
// Afterwards the queue's count must stay within its range.
void ConsoleRig::dispatch() {
    const RegisterWriteQueue& queue = state.RegWriteQueue;
    // The echo that may report the batch's success: the last one of a running batch.
    const bool lastEchoAwaited = queue.running && queue.count <= 0 && state.FinalWritePending == 0;
    const QByteArray recordBefore = state.SentFrameCopy;
    const int successesBefore = boxes.count(Success);
    const int failuresBefore = boxes.count(Failure);

    dispatcher.DispatchReply();

    const int newSuccesses = boxes.count(Success) - successesBefore;
    const int newFailures = boxes.count(Failure) - failuresBefore;
    QVN_FUZZ_REQUIRE(newSuccesses + newFailures <= 1);
    if (newSuccesses == 1 && state.ReplyFunction == FC_WRITE_SINGLE) {
        QVN_FUZZ_REQUIRE(lastEchoAwaited);
        QVN_FUZZ_REQUIRE(batchResultsAllowed-- > 0);
    } else if (newSuccesses == 1) {
        QVN_FUZZ_REQUIRE(!recordBefore.isEmpty());
        QVN_FUZZ_REQUIRE(recordResultsAllowed-- > 0);
    }
    if (newFailures == 1)
        QVN_FUZZ_REQUIRE(!recordBefore.isEmpty());
    QVN_FUZZ_REQUIRE(queue.count >= RegisterWriteQueue::Abandoned &&
                     queue.count < RegisterWriteQueue::Capacity);
}

// Over serial the id stays as it is; otherwise each request takes the next id.
void ConsoleRig::sent() {
    if (state.ConnMode != ConnSerial)
        state.TransactionId = NextTransactionId(quint16(state.TransactionId));
}

void ConsoleRig::ReadPara(const QByteArray& startText, const QByteArray& countText) {
    QVN_FUZZ_REQUIRE(!startText.isEmpty() && !countText.isEmpty());
    sent();
}

// Each write must be the next expected pair, and none may go beyond the list.
void ConsoleRig::WritePara(int reg, int value) {
    QVN_FUZZ_REQUIRE(writesSent < expectedWrites.size());
    QVN_FUZZ_REQUIRE(expectedWrites[writesSent] == std::make_pair(reg, value));
    ++writesSent;
    sent();
}

void ConsoleRig::SendCommand(const QByteArray&, int, int, int) {
    sent();
}

void ConsoleRig::SendFrame(const QByteArray&) {
    sent();
}

void ConsoleRig::SendBlockCommand(int, int, int, int, int) {
    // Clears the ready flag and the receive state before the block command goes out.
    state.FrameReady = 0;
    state.RxState = 0;
    sent();
}

// Only a batch that asked for its closing write may start it, and only once; it is sent on the
// next tick.
void ConsoleRig::startClosingWrite() {
    QVN_FUZZ_REQUIRE(closingWriteAsked);
    closingWriteAsked = false;
    closingWriteDue = true;
}

void ConsoleRig::Status_Display() {
    // A block is decoded only from a reply whose data is exactly the block's registers.
    QVN_FUZZ_REQUIRE(state.RecvData.size() == 2 * HexToInt(state.ReadBlocks[0].countText));
    StoreBlock(state.RecvData, state.InputRegs, state.ReadBlocks[0].firstIndex,
               state.ReadBlocks[0].lastIndex);
    const StatusView view =
        DecodeStatus(state.InputRegs, state.DryContacts.table, state.OperatorLevel, false);
    state.DateText = view.DateText;
    state.TimeText = view.TimeText;
    state.LogValues = view.LogValues;
}

void ConsoleRig::NetBlock_Display() {
    // The same size rule applies to the network block, which is read block 1.
    QVN_FUZZ_REQUIRE(state.RecvData.size() == 2 * HexToInt(state.ReadBlocks[1].countText));
    StoreBlock(state.RecvData, state.NetRegs, state.ReadBlocks[1].firstIndex, state.ReadBlocks[1].lastIndex);
    state.AclRangeTexts = DecodeNetBlock(state.NetRegs).AclRangeTexts;
}

void ConsoleRig::ParseRectTable() {
    // The data is taken and cleared before decoding, so a failed decode still leaves RecvData
    // empty.
    const QByteArray data = state.RecvData;
    state.RecvData.clear();
    if (!DecodeRectTable(data, state.RectTable))
        return;
    // The alarm mask register decides which units count as in use, and RectRow advances by one for
    // each unit.
    const int mask = state.InputRegs[size_t(reg::RectAlarmMask.number)];
    for (int unit = 0; unit < RectUnitCount; ++unit) {
        const bool inUse = RectUnitInUse(mask, unit);
        RectRowTextsOf(state.RectRow, state.RectTable[size_t(unit)], inUse);
        RectAlarmLookOf(state.RectTable[size_t(unit)], inUse);
        ++state.RectRow;
    }
}

void ConsoleRig::Log_Count(int kind) {
    // Reads two count bytes high byte first, so 01 2c gives 300; fewer than two bytes give 0. Any
    // kind other than Event is passed on as Alarm.
    const QByteArray count = CutFront(state.RecvData, 2);
    history.Log_Count(kind == history_kind::Event ? history_kind::Event : history_kind::Alarm,
                      count.size() == 2 ? quint8(count[0]) * 256 + quint8(count[1]) : 0);
}

void ConsoleRig::Log_Receive() {
    // Hands the data to the download and leaves RecvData empty.
    history.Log_Receive(std::exchange(state.RecvData, {}));
}

HistoryView* ConsoleRig::historyView(int kind) {
    // The grid serves a kind only while a window is shown, and only if the kind is Event exactly
    // when the window's kind is Event.
    if (grid.kind == 0 || (kind == history_kind::Event) != (grid.kind == history_kind::Event))
        return nullptr;
    return &grid;
}

} // namespace qvn::fuzz
