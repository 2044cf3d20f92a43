#include "TcpEndpoint.h"

#include "TcpClientSession.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace sim {

TcpEndpoint::TcpEndpoint(const QHostAddress& address, quint16 port, RequestHandler& handler, TrafficLog& log,
                         QObject* parent)
    : QObject(parent), m_address(address), m_port(port), m_handler(handler), m_log(log),
      m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &TcpEndpoint::acceptClients);
}

bool TcpEndpoint::listen(QString* error) {
    if (!m_server->listen(m_address, m_port)) {
        *error = QStringLiteral("cannot listen on TCP %1:%2: %3")
                     .arg(m_address.toString())
                     .arg(m_port)
                     .arg(m_server->errorString());
        return false;
    }
    return true;
}

QString TcpEndpoint::description() const {
    return QStringLiteral("TCP on %1:%2")
        .arg(m_server->serverAddress().toString())
        .arg(m_server->serverPort());
}

void TcpEndpoint::dropClientsAfterReplies() {
    // Long enough for a reply the outbox holds back a little, such as the echo of the reset.
    constexpr int RestartMs = 100;
    QTimer::singleShot(RestartMs, this, [this] {
        // Each socket belongs to its session; disconnecting sends what it still buffers first.
        for (QTcpSocket* socket : findChildren<QTcpSocket*>())
            socket->disconnectFromHost();
    });
}

void TcpEndpoint::acceptClients() {
    while (QTcpSocket* socket = m_server->nextPendingConnection())
        new TcpClientSession(socket, m_handler, m_log, this);
}

} // namespace sim
