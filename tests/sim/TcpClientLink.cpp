/*
 * Speaks Modbus/TCP to the simulator for a test. sendRequest wraps each PDU in a header with the
 * next transaction id and records that id as waiting. unwrap then accepts a reply only for an id
 * still waiting and hands back what follows the header. Bytes the socket delivers go to received,
 * and frameLength gets the full frame size from the header's length field.
 */
#include "TcpClientLink.h"

#include "console/core/ModbusFrame.h"
#include "tools/controller-sim/WordAt.h"

namespace sim::test {

TcpClientLink::TcpClientLink(const QHostAddress& address, quint16 port) : m_address(address), m_port(port) {
    QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { received(m_socket.readAll()); });
}

::testing::AssertionResult TcpClientLink::open() {
    m_socket.connectToHost(m_address, m_port);
    if (!m_socket.waitForConnected(WaitMs))
        return ::testing::AssertionFailure() << "cannot connect to " << m_address.toString().toStdString()
                                             << ":" << m_port << ": " << m_socket.errorString().toStdString();
    return ::testing::AssertionSuccess();
}

void TcpClientLink::sendRequest(const QByteArray& pdu) {
    m_transactionId = qvn::NextTransactionId(m_transactionId);
    // Recorded before the bytes go out, so unwrap finds the id whenever the reply arrives.
    m_waiting << m_transactionId;
    sendRaw(qvn::TcpFrame(m_transactionId, pdu));
}

void TcpClientLink::sendRaw(const QByteArray& bytes) {
    m_socket.write(bytes);
    m_socket.flush();
}

::testing::AssertionResult TcpClientLink::unwrap(const QByteArray& frame, QByteArray* pdu) {
    // Fewer than 8 bytes cannot hold the 6-byte header plus two more bytes.
    if (frame.size() < 8)
        return ::testing::AssertionFailure() << "short frame " << frame.toHex(' ').constData();
    const int id = WordAt(frame, 0);
    const int protocol = WordAt(frame, 2);
    const int length = WordAt(frame, 4);
    const qsizetype waiting = m_waiting.indexOf(quint16(id));
    // The length field counts the bytes after the first six, so a 12-byte frame must carry 6.
    if (waiting < 0 || protocol != 0 || length != frame.size() - 6)
        return ::testing::AssertionFailure() << "header of " << frame.toHex(' ').constData()
                                             << " does not fit any request waiting for its reply";
    // Drops the matched id and every earlier one: with 3, 4 and 5 waiting, a reply to 4 leaves
    // only 5.
    m_waiting.remove(0, waiting + 1);
    *pdu = frame.mid(6);
    return ::testing::AssertionSuccess();
}

int TcpClientLink::frameLength(const QByteArray& buffered) const {
    // Returns 0 while the length field in bytes 4 and 5 has not yet arrived. A length of 6 gives a
    // 12-byte frame.
    if (buffered.size() < 6)
        return 0;
    return 6 + WordAt(buffered, 4);
}

} // namespace sim::test
