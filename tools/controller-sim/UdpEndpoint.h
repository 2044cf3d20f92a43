#pragma once

#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

class QUdpSocket;

namespace sim {

class FaultPlan;
class ReplyOutbox;
class TrafficLog;
class UdpResponder;

// The controller's UDP port for the UDP console: every datagram in is logged and answered, and the
// reply goes back to the address and port it came from. Of the faults, drops, duplicates and delays
// apply; there is no CRC to corrupt, and a datagram cannot arrive in pieces, so a split is ignored.
class UdpEndpoint : public QObject {
    Q_OBJECT
public:
    UdpEndpoint(const QHostAddress& address, quint16 port, UdpResponder& responder, FaultPlan& faults,
                TrafficLog& log, QObject* parent = nullptr);

    // Binds the address itself, never the wildcard: a wildcard bind would clash with every other
    // program on the same port.
    bool bind(QString* error);
    // "UDP on ADDR:PORT", with the port actually bound (so port 0 shows the one chosen).
    QString description() const;

private:
    void readDatagrams();
    void handle(const QByteArray& datagram, const QHostAddress& sender, quint16 senderPort);
    // Each console has its own way out, so that its delayed replies keep their order.
    ReplyOutbox& outboxFor(const QHostAddress& peer, quint16 peerPort);

    QHostAddress m_address;
    quint16 m_port;
    UdpResponder& m_responder;
    FaultPlan& m_faults;
    TrafficLog& m_log;
    QUdpSocket* m_socket;
    QMap<QPair<QString, quint16>, ReplyOutbox*> m_outboxes;
};

} // namespace sim
