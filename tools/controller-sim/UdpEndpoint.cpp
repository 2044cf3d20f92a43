/*
 * Receives datagrams on one bound socket, logs each one and asks the responder for a reply. Unless
 * the fault plan drops the reply, it goes back through an outbox for that sender, which is created
 * on first use. readyRead drives readDatagrams, and every outbox writes through the shared socket.
 */
#include "UdpEndpoint.h"

#include "FaultPlan.h"
#include "ReplyOutbox.h"
#include "TrafficLog.h"
#include "UdpResponder.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace sim {

UdpEndpoint::UdpEndpoint(const QHostAddress& address, quint16 port, UdpResponder& responder,
                         FaultPlan& faults, TrafficLog& log, QObject* parent)
    : QObject(parent), m_address(address), m_port(port), m_responder(responder), m_faults(faults), m_log(log),
      m_socket(new QUdpSocket(this)) {
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpEndpoint::readDatagrams);
}

bool UdpEndpoint::bind(QString* error) {
    if (!m_socket->bind(m_address, m_port)) {
        *error = QStringLiteral("cannot bind UDP %1:%2: %3")
                     .arg(m_address.toString())
                     .arg(m_port)
                     .arg(m_socket->errorString());
        return false;
    }
    return true;
}

QString UdpEndpoint::description() const {
    return QStringLiteral("UDP on %1:%2").arg(m_socket->localAddress().toString()).arg(m_socket->localPort());
}

void UdpEndpoint::readDatagrams() {
    // One readyRead can cover several datagrams, so drain all that are pending.
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        handle(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

void UdpEndpoint::handle(const QByteArray& datagram, const QHostAddress& sender, quint16 senderPort) {
    m_log.record(Link::Udp, Traffic::Request, datagram);
    // As on the other links, a dropped reply's request has been carried out all the same.
    const std::optional<QByteArray> reply = m_responder.answer(datagram);
    // The responder gives nothing for unknown or malformed requests; those are only logged.
    if (!reply)
        return;
    const ReplyTreatment treatment = m_faults.nextReply(Link::Udp);
    if (treatment.drop) {
        m_log.record(Link::Udp, Traffic::DroppedReply, *reply);
        return;
    }
    // A duplicate sends the same reply twice through the same outbox with the same delay.
    for (int copy = 0; copy < (treatment.duplicate ? 2 : 1); ++copy)
        outboxFor(sender, senderPort).send(*reply, treatment.delayMs, 1);
}

ReplyOutbox& UdpEndpoint::outboxFor(const QHostAddress& peer, quint16 peerPort) {
    // The map is keyed by the peer's address text and port. For a new peer, operator[] inserts a
    // null pointer, which the next lines replace with an outbox parented to the endpoint.
    ReplyOutbox*& outbox = m_outboxes[qMakePair(peer.toString(), peerPort)];
    if (!outbox)
        outbox = new ReplyOutbox(
            Link::Udp, m_log,
            [this, peer, peerPort](const QByteArray& bytes) {
                m_socket->writeDatagram(bytes, peer, peerPort);
            },
            this);
    return *outbox;
}

} // namespace sim
