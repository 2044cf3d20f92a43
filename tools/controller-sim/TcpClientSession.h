#pragma once

#include "TcpRequestSplitter.h"

#include <QObject>

class QTcpSocket;

namespace sim {

class ReplyOutbox;
class RequestHandler;
class TrafficLog;

// One console connected over Modbus/TCP: its own request buffer and its own outbox. The session
// owns the socket and goes away with the connection.
class TcpClientSession : public QObject {
    Q_OBJECT
public:
    TcpClientSession(QTcpSocket* socket, RequestHandler& handler, TrafficLog& log, QObject* parent = nullptr);

private:
    void readRequests();

    QTcpSocket* m_socket;
    RequestHandler& m_handler;
    TcpRequestSplitter m_splitter;
    ReplyOutbox* m_outbox;
};

} // namespace sim
