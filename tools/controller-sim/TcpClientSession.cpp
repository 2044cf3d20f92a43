#include "TcpClientSession.h"

#include "ReplyOutbox.h"
#include "RequestHandler.h"

#include "console/core/ModbusFrame.h"

#include <QTcpSocket>

namespace sim {

TcpClientSession::TcpClientSession(QTcpSocket* socket, RequestHandler& handler, TrafficLog& log,
                                   QObject* parent)
    : QObject(parent), m_socket(socket), m_handler(handler) {
    m_socket->setParent(this);
    // Pieces of a split reply must leave as they are written, not be gathered by Nagle's algorithm.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_outbox = new ReplyOutbox(
        Link::Tcp, log, [this](const QByteArray& bytes) { m_socket->write(bytes); }, this,
        [this] { m_socket->disconnectFromHost(); }); // after what was written has left
    connect(m_socket, &QTcpSocket::readyRead, this, &TcpClientSession::readRequests);
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void TcpClientSession::readRequests() {
    const QList<TcpRequest> requests = m_splitter.feed(m_socket->readAll());
    for (const TcpRequest& request : requests) {
        const quint16 id = request.transactionId;
        m_handler.handle(
            Link::Tcp, request.frame, request.pdu,
            [id](const QByteArray& pdu) { return qvn::TcpFrame(id, pdu); }, *m_outbox);
    }
    if (m_splitter.broken())
        m_socket->abort();
}

} // namespace sim
