#pragma once

#include "UdpHost.h"
#include "UdpMainState.h"

// The main window's request senders. Each builds its frame, adds its numbered line to the send
// trace and sends it once; repetition is the scheduler's, which calls them again.
namespace qvn::udp {

class UdpSenders {
public:
    UdpSenders(UdpMainState& state, UdpHost& host);

    // Status request with the next sequence number; the only sender that keeps the memos short.
    void Status_request();
    // Setting frames from the payloads the dialogs left (IPSetData ... OperateSetData), which
    // stay as they are.
    void IP_Setting();
    void ACL_Setting();
    void Alarm_Setting();
    void Operate_Setting();
    // Log request: sub 1 count (argument 0) or 2 record (argument the record number).
    void Log_request(int sub, int argument);

private:
    int takeFrameSeq();
    // The setting frame of kind with payload; its acknowledgement is awaited from now on.
    void sendSetting(SettingKind kind, quint32 command, const QByteArray& payload);
    void traceAndSend(const QByteArray& frame);

    UdpMainState& state;
    UdpHost& host;
};

} // namespace qvn::udp
