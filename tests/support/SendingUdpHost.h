#pragma once

#include "udpconsole/core/UdpHost.h"

#include <QList>
#include <QStringList>

#include <utility>

namespace qvn::test {

// A UDP console host for the firmware update alone: it keeps the frames sent and the send trace
// lines, in order, and has no memo, timer, dialog or page.
class SendingUdpHost : public udp::UdpHost {
public:
    void SendToController(const QByteArray& frame) override { sent << frame; }
    QString controllerAddress() const override { return {}; }
    void traceSend(const QString& line) override { traced << line; }
    void traceReceive(const QString&) override {}
    void clearTraces() override {}
    qsizetype traceCharacters() const override { return 0; }
    void setSchedulerInterval(int) override {}
    bool settingsDialogOpen() const override { return false; }
    void StatusReply_Display(const QByteArray&) override {}
    void ReFusing(const QByteArray&) override {}
    void Log_Count(int) override {}
    bool Log_Receive(const QByteArray&) override { return true; }

    // The frames sent since the last take.
    QList<QByteArray> take() { return std::exchange(sent, {}); }

    QList<QByteArray> sent;
    QStringList traced;
};

} // namespace qvn::test
