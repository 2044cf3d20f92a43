#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// What the UDP console's main window shares with its scheduler and dialogs.
namespace qvn::udp {

// The controller listens on this UDP port; the console sends from LocalPort.
inline constexpr quint16 ControllerPort = 8192;
inline constexpr quint16 DefaultLocalPort = 1000;

struct UdpMainState {
    quint8 RectMode = 0; // request state of the scheduler
    QString PC_IP;       // the PC's own address the socket binds to
    int LocalPort = DefaultLocalPort;
    int SendCount = 0;   // number of the next send trace line
    int RecvCount = 0;   // number of the next receive trace line
    QByteArray RecvData; // the last datagram received
};

} // namespace qvn::udp
