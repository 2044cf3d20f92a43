#include "UdpRig.h"

#include "shared/history/HistoryRecords.h"
#include "udpconsole/core/SettingAck.h"
#include "udpconsole/core/StatusReply.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/core/UpdateFrames.h"

#include <tuple>

namespace qvn::fuzz {

namespace {

using namespace qvn::udp;

const QString Success = QStringLiteral(" Setting Sucess!!");
const QString Failure = QStringLiteral(" Setting Fail!!");

// Who a datagram comes from, as the socket reports it: the controller (also as an IPv4-mapped
// address) or anyone else on the network.
struct Sender {
    const char* address;
    bool controller;
};
constexpr std::array<Sender, 12> Senders = {{
    {"192.168.30.70", true},
    {"::ffff:192.168.30.70", true},
    {"192.168.30.71", false},
    {"10.0.0.1", false},
    {"fe80::1", false},
    {"::1", false},
    {"0.0.0.0", false},
    {"255.255.255.255", false},
    {"::ffff:192.168.30.7", false},
    {"192.168.3.70", false},
    {"", false},
    {"192.168.30.70.1", false},
}};
// The controller's address as the operator may type it into edtHostIP.
constexpr std::array<const char*, 2> ControllerTexts = {"192.168.30.70", " 192.168.030.070 "};

// The four settings dialogs, in SettingKind order: the state their OK leaves for the scheduler,
// where the payload goes, its sender, the frame's command and its acknowledgement, and a payload
// the controller takes.
struct SettingDialog {
    quint8 mode;
    QByteArray UdpMainState::*payload;
    void (UdpSenders::*send)();
    quint32 command;
    quint32 ack;
    QByteArray (*example)();
};
const std::array<SettingDialog, SettingKindCount> SettingDialogs = {{
    {rect_mode::IpSetting, &UdpMainState::IPSetData, &UdpSenders::IP_Setting, code::CmdIpSet, code::AckIpSet,
     [] { return QByteArray::fromHex("c0a81e46ffffff00c0a81e01"); }},
    {rect_mode::AclSetting, &UdpMainState::ACLSetData, &UdpSenders::ACL_Setting, code::CmdAclSet,
     code::AckAclSet, [] { return QByteArray("101") + QByteArray(40, '\0') + QByteArray("0123456789"); }},
    {rect_mode::AlarmSetting, &UdpMainState::AlarmSetData, &UdpSenders::Alarm_Setting, code::CmdAlarmSet,
     code::AckAlarmSet, [] { return QByteArray::fromHex("0007003f000f000f0003"); }},
    {rect_mode::OperateSetting, &UdpMainState::OperateSetData, &UdpSenders::Operate_Setting,
     code::CmdOperateSet, code::AckOperateSet,
     [] { return QByteArray::fromHex("0001021c") + QByteArray(30, '\0'); }},
}};

constexpr std::array<quint8, 8> SetUpModes = {
    rect_mode::Poll,           rect_mode::IpSetting, rect_mode::AclSetting, rect_mode::AlarmSetting,
    rect_mode::OperateSetting, rect_mode::Paused,    rect_mode::Poll,       rect_mode::Paused,
};

// Where the alarm record starts in a record reply, as the main window cuts it.
constexpr int RecordAt = 9;

// length bytes none of which is zero, so that padding shows.
QByteArray Image(int length) {
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char(1 + i % 251);
    return bytes;
}

QByteArray Reply(quint32 replyCode, const QByteArray& fields) {
    return LinkMagic() + IntToBytes(int(replyCode), 4) + fields;
}

int KindOfAck(quint32 replyCode) {
    for (size_t kind = 0; kind < SettingDialogs.size(); ++kind) {
        if (SettingDialogs[kind].ack == replyCode)
            return int(kind);
    }
    return -1;
}

} // namespace

UdpFuzzRig::UdpFuzzRig() : controller(QString::fromLatin1(ControllerTexts[0])) {}

int UdpFuzzRig::senderCount() {
    return int(Senders.size());
}

void UdpFuzzRig::setUp(FuzzInput& input) {
    const int mode = input.byte();
    const int settingsSent = input.byte();
    const int download = input.byte();
    const int records = input.byte();
    const int update = input.byte();
    const int counters = input.byte();

    controller = QString::fromLatin1(ControllerTexts[(mode >> 4) & 1]);
    state.FrameSeq = (counters >> 4) * 0x11111;
    state.RecvCount = state.SendCount = (counters & 0x0f) * 67;

    // A setting frame the scheduler sent earlier, not acknowledged yet (one at a time, as the
    // dialogs send them): the first kind the bits name.
    for (size_t kind = 0; kind < SettingDialogs.size(); ++kind) {
        if (!(settingsSent & (1 << kind)))
            continue;
        state.*(SettingDialogs[kind].payload) = SettingDialogs[kind].example();
        (senders.*(SettingDialogs[kind].send))();
        break;
    }

    state.RectMode = SetUpModes[size_t(mode & 0x07)];
    dialogOpen = (mode & 0x08) != 0;
    for (const SettingDialog& kind : SettingDialogs) {
        if (state.RectMode == kind.mode) // the dialog's OK left its payload
            state.*(kind.payload) = kind.example();
    }

    if (download & 0x03) {
        beginAlarmLog();
        if (download & 0x02) { // the count came
            const int total = download & 0x08 ? records * 257 : records;
            receive(0, Reply(code::AckLog, IntToBytes(LogSubCount, 1) + IntToBytes(total, 2)));
        }
        if (download & 0x04) // the state fell back to polling: the watchdog takes the download up again
            state.RectMode = rect_mode::Poll;
    }
    startUpdate(update);
}

void UdpFuzzRig::step(FuzzInput& input) {
    const int step = input.byte();
    switch (step) {
    case 0:
        tick();
        break;
    case 0xff:
        watchdogTick();
        break;
    case 0xfe:
        resendTick();
        break;
    case 0xfd:
        flashTick();
        break;
    case 0xfc:
        operatorAction(input.byte());
        break;
    default: {
        int length = input.byte();
        if (length == 0xff)
            length = input.word();
        receive((step - 1) % senderCount(), input.bytes(size_t(length)));
        break;
    }
    }
}

QByteArray UdpFuzzRig::datagramStep(int senderIndex, const QByteArray& datagram) {
    QByteArray step(1, char(1 + senderIndex));
    if (datagram.size() < 0xff) {
        step += char(datagram.size());
    } else {
        step += char(0xff);
        step += IntToBytes(int(datagram.size()), 2);
    }
    return step + datagram;
}

void UdpFuzzRig::beginAlarmLog() {
    // A new window each time, as the main window's opener makes.
    grid = CheckedGrid{};
    grid.kind = history_kind::Alarm;
    history.begin(history_kind::Alarm);
}

void UdpFuzzRig::startUpdate(int choice) {
    const int stage = choice & 0x03;
    if (stage == 0)
        return;
    const int actionIndex = (choice >> 2) & 0x03;
    const QByteArray image = Image(1 + (choice >> 4) * 97);
    firmware.attach(updateView);
    firmware.setFile(image);
    updateView.loaded(image, actionIndex);
    if (stage >= 2)
        firmware.start(actionIndex);
    if (stage == 3) // the standby reply came
        receive(0, Reply(code::AckUpdate, IntToBytes(0, 2) + IntToBytes(0, 2)));
}

void UdpFuzzRig::tick() {
    if (!schedulerRunning)
        return;
    const std::optional<SettingKind> awaited = state.SettingAck.awaited;
    const int failuresBefore = boxes.count(Failure);
    const int successesBefore = boxes.count(Success);
    // The tick comes its interval after the one before: that is all the time that passes.
    linkClock.advance(intervalMs);
    scheduler.tick();
    QVN_FUZZ_REQUIRE(boxes.count(Success) == successesBefore);
    // A setting frame the tick sent may tell the one that awaited before it as failed too.
    const int failures = boxes.count(Failure) - failuresBefore;
    QVN_FUZZ_REQUIRE(failures <= 1);
    if (failures == 1) {
        QVN_FUZZ_REQUIRE(awaited.has_value());
        QVN_FUZZ_REQUIRE(settingsUntold[size_t(*awaited)]-- > 0);
    }
}

void UdpFuzzRig::watchdogTick() {
    if (grid.kind != 0)
        history.watchdogTick();
}

void UdpFuzzRig::resendTick() {
    if (updateView.resendRunning())
        firmware.Timer2Timer();
}

void UdpFuzzRig::flashTick() {
    if (updateView.flashRunning())
        firmware.Timer1Timer();
}

void UdpFuzzRig::operatorAction(int action) {
    switch (action % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
        settingOk(action % 10);
        break;
    case 4: // a settings dialog opens: it owns the link
        state.RectMode = rect_mode::Paused;
        dialogOpen = true;
        break;
    case 5: // ... and closes
        if (!dialogOpen)
            break;
        dialogOpen = false;
        schedulerRunning = true;
        state.RectMode = rect_mode::Poll;
        break;
    case 6: // "Stop Request "
        if (grid.kind != 0)
            history.stop();
        break;
    case 7: // the log window's Close
        if (grid.kind != 0) {
            history.closeClicked();
            history.windowClosed();
        }
        break;
    case 8:
        beginAlarmLog();
        break;
    case 9: // the firmware dialog closes
        if (!firmware.isAttachedTo(updateView))
            break;
        firmware.detach(updateView);
        updateView.closed();
        state.RectMode = rect_mode::Poll;
        break;
    }
}

void UdpFuzzRig::settingOk(int kind) {
    const SettingDialog& setting = SettingDialogs[size_t(kind)];
    dialogOpen = true;
    // The main window's gate: no second setting frame while one awaits its acknowledgement.
    if (RefuseSettingWhileAwaited(state))
        return;
    state.*(setting.payload) = setting.example();
    state.RectMode = setting.mode;
}

void UdpFuzzRig::receive(int senderIndex, const QByteArray& datagram) {
    const Sender& sender = Senders[size_t(senderIndex) % Senders.size()];
    const auto untraced = [this] {
        const FirmwareUpdateState& update = firmware.state();
        return std::tuple(state.RectMode, state.PC_IP, state.LocalPort, state.RecvData, state.FrameSeq,
                          state.IPSetData, state.ACLSetData, state.AlarmSetData, state.OperateSetData,
                          state.HistoryIndex, state.HistoryTotal, state.HistoryActive,
                          state.HistoryAsked.number, state.HistoryAsked.sent, state.AutoRequest,
                          state.CountRequestTurns, state.LogRequest.sub, state.LogRequest.wait.leftMs(),
                          state.Pace.linkMs(), state.SettingAck.awaited, state.SettingAck.wait.leftMs(),
                          state.SettingAck.refusedMeanwhile, boxes.total(), sent.size(), grid.rowsWritten(),
                          update.PendingData, update.BlockNo, update.UpdateStep, update.UpdateRetryCount,
                          update.FlashCount, updateView.resendRunning(), updateView.flashRunning());
    };
    const auto before = untraced();
    const int successesBefore = boxes.count(Success);
    const int failuresBefore = boxes.count(Failure);
    const int boxesBefore = boxes.total();

    receiving = true;
    const Received outcome =
        dispatcher.receive(QString::fromLatin1(sender.address), ControllerPort, datagram);
    receiving = false;

    if (!sender.controller) {
        QVN_FUZZ_REQUIRE(outcome == Received::Dropped);
        QVN_FUZZ_REQUIRE(untraced() == before);
        return;
    }
    QVN_FUZZ_REQUIRE(outcome != Received::Dropped);
    QVN_FUZZ_REQUIRE(boxes.total() - boxesBefore <= 1);
    if (boxes.count(Success) != successesBefore) {
        QVN_FUZZ_REQUIRE(outcome == Received::SettingAck);
        const int kind = KindOfAck(ReplyCode(datagram));
        QVN_FUZZ_REQUIRE(kind >= 0);
        QVN_FUZZ_REQUIRE(settingsUntold[size_t(kind)]-- > 0);
    }
    QVN_FUZZ_REQUIRE(boxes.count(Failure) == failuresBefore);
}

void UdpFuzzRig::SendToController(const QByteArray& frame) {
    sent.append(frame);
    if (frame.startsWith(UpdateHeader()))
        updateView.frameSent(frame);
    else
        checkRequest(frame);
}

void UdpFuzzRig::checkRequest(const QByteArray& frame) {
    // The console's requests go out on Timer1's ticks, never in answer to a datagram.
    QVN_FUZZ_REQUIRE(!receiving);
    QVN_FUZZ_REQUIRE(frame.startsWith(LinkMagic()));
    const quint32 command = ReplyCode(frame);
    if (command == code::CmdStatus) {
        QVN_FUZZ_REQUIRE(frame.size() == 12);
        return;
    }
    if (command == code::CmdLog) {
        QVN_FUZZ_REQUIRE(frame.size() == 13);
        const int sub = BytesToInt(frame.mid(10), 1);
        const int argument = BytesToInt(frame.mid(11), 2);
        if (sub == LogSubCount) {
            QVN_FUZZ_REQUIRE(state.RectMode == rect_mode::LogCount && argument == 0);
        } else {
            QVN_FUZZ_REQUIRE(sub == LogSubRecord && state.RectMode == rect_mode::LogRecords);
            QVN_FUZZ_REQUIRE(state.HistoryAsked.number >= 0 &&
                             state.HistoryAsked.number < state.HistoryTotal);
            QVN_FUZZ_REQUIRE(argument == state.HistoryAsked.number);
        }
        return;
    }
    for (size_t kind = 0; kind < SettingDialogs.size(); ++kind) {
        if (command != SettingDialogs[kind].command)
            continue;
        QVN_FUZZ_REQUIRE(frame.mid(8) == state.*(SettingDialogs[kind].payload));
        ++settingsUntold[kind];
        return;
    }
    QVN_FUZZ_REQUIRE(!"a frame of no request");
}

void UdpFuzzRig::traceSend(const QString& line) {
    sendTrace += line.size() + 1;
}

void UdpFuzzRig::traceReceive(const QString& line) {
    receiveTrace += line.size() + 1;
}

void UdpFuzzRig::clearTraces() {
    sendTrace = 0;
    receiveTrace = 0;
}

void UdpFuzzRig::setSchedulerInterval(int milliseconds) {
    QVN_FUZZ_REQUIRE(milliseconds == interval::Poll || milliseconds == interval::Log);
    intervalMs = milliseconds;
}

void UdpFuzzRig::StatusReply_Display(const QByteArray& reply) {
    // The main window binds the page and keeps the dialogs' values; the decoder must take any
    // reply the dispatch hands over.
    QVN_FUZZ_REQUIRE(DecodeStatusReply(reply).has_value());
}

void UdpFuzzRig::ReFusing(const QByteArray& reply) {
    updateView.replyReceived(reply);
    firmware.ReFusing(reply);
}

void UdpFuzzRig::Log_Count(int records) {
    history.Log_Count(history_kind::Alarm, records);
}

bool UdpFuzzRig::Log_Receive(const QByteArray& reply) {
    return history.Log_Receive(reply.mid(RecordAt, reply_length::LogRecord - RecordAt));
}

HistoryView* UdpFuzzRig::historyView(int) {
    return grid.kind != 0 ? &grid : nullptr;
}

} // namespace qvn::fuzz
