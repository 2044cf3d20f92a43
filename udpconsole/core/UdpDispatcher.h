#pragma once

#include "UdpHost.h"
#include "UdpMainState.h"

#include <QByteArray>
#include <QString>

// The receive handler: traces every datagram and acts on the controller's replies by their
// code, whatever RectMode and whichever dialog is open. A reply does not say which request it
// answers: a count reply ends the wait of the count request, a record reply that fills a row the
// wait of the record request; a setting acknowledgement reports success only for the setting
// frame of its kind that awaits one (SettingAck.h).
// Every length check happens before a field is read, so a short reply acts on nothing.
namespace qvn::udp {

// What receive() did with a datagram.
enum class Received {
    Dropped,    // not from the controller: traced as dropped, nothing else
    TracedOnly, // too short for its kind, an unknown code or log sub, or a count or setting
                // acknowledgement nobody awaits (a late or second one included)
    Status,     // handed to StatusReply_Display
    Update,     // handed to ReFusing
    SettingAck, // the acknowledgement of a setting frame sent: " Setting Sucess!!" shown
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
    void recordReply(const QByteArray& reply);
    Received settingAck(SettingKind kind);
    void endLine();

    UdpMainState& state;
    UdpHost& host;
};

} // namespace qvn::udp
