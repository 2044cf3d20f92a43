#pragma once

#include "UdpHost.h"
#include "UdpMainState.h"

#include <QByteArray>
#include <QString>

// The receive handler: traces every datagram and acts on the controller's replies by their
// code, whatever RectMode and whichever dialog is open. Replies are not paired with requests.
// Every length check happens before a field is read, so a short reply acts on nothing.
namespace qvn::udp {

// What receive() did with a datagram.
enum class Received {
    Dropped,    // not from the controller: traced as dropped, nothing else
    TracedOnly, // too short for its kind, an unknown code or log sub, or a count nobody awaits
    Status,     // handed to StatusReply_Display
    Update,     // handed to ReFusing
    SettingAck, // " Setting Sucess!!" shown
    LogCount,   // count taken: record phase started, or no records
    LogRecord,  // handed to Log_Receive
};

class UdpDispatcher {
public:
    UdpDispatcher(UdpMainState& state, UdpHost& host);

    // IdUDPServer1UDPRead for one datagram from fromAddress:fromPort (dotted IPv4 text).
    Received receive(const QString& fromAddress, quint16 fromPort, const QByteArray& datagram);

private:
    Received act(const QByteArray& reply);
    Received logReply(const QByteArray& reply);
    Received countReply(const QByteArray& reply);
    void endLine();

    UdpMainState& state;
    UdpHost& host;
};

} // namespace qvn::udp
