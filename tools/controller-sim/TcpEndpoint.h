#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

class QTcpServer;

namespace sim {

class RequestHandler;
class TrafficLog;

// The controller's Ethernet port for Modbus/TCP: any number of consoles at once, each with its own
// session.
class TcpEndpoint : public QObject {
    Q_OBJECT
public:
    TcpEndpoint(const QHostAddress& address, quint16 port, RequestHandler& handler, TrafficLog& log,
                QObject* parent = nullptr);

    bool listen(QString* error);
    // "TCP on ADDR:PORT", with the port actually bound (so port 0 shows the one chosen).
    QString description() const;
    // Closes every console's connection once the replies already answered have left (a
    // controller that restarts); new connections are accepted as before.
    void dropClientsAfterReplies();

private:
    void acceptClients();

    QHostAddress m_address;
    quint16 m_port;
    RequestHandler& m_handler;
    TrafficLog& m_log;
    QTcpServer* m_server;
};

} // namespace sim
