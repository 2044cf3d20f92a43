#pragma once

#include "ClientLink.h"

#include <QHostAddress>
#include <QList>
#include <QTcpSocket>

namespace sim::test {

// The Modbus/TCP side: a socket to the simulator's loopback address; transaction ids count from 1.
class TcpClientLink : public ClientLink {
public:
    TcpClientLink(const QHostAddress& address, quint16 port);

    ::testing::AssertionResult open() override;
    void close() override { m_socket.abort(); }
    void sendRequest(const QByteArray& pdu) override;
    void sendRaw(const QByteArray& bytes) override;
    // Also checks the header: protocol 0, the right length, and the id of a request still waiting
    // for its reply. Requests sent before that one count as unanswered from then on.
    ::testing::AssertionResult unwrap(const QByteArray& frame, QByteArray* pdu) override;

    QTcpSocket& socket() { return m_socket; }

protected:
    int frameLength(const QByteArray& buffered) const override;

private:
    QHostAddress m_address;
    quint16 m_port;
    QTcpSocket m_socket;
    quint16 m_transactionId = 0;
    QList<quint16> m_waiting;
};

} // namespace sim::test
