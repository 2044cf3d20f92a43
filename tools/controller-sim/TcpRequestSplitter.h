#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace sim {

// One Modbus/TCP request as it arrived: the whole frame (header included, for the traffic log),
// its transaction id (echoed in the reply) and its PDU (unit address onwards).
struct TcpRequest {
    QByteArray frame;
    quint16 transactionId = 0;
    QByteArray pdu;
};

// Cuts one client's byte stream into Modbus/TCP requests by their header: transaction id (2),
// protocol id 00 00, length (2) = the PDU's size. The header has no checksum, so a header that
// cannot be right (another protocol, a length outside 2..260) means the stream has lost its
// framing for good: the splitter then reports the client broken and takes nothing more.
class TcpRequestSplitter {
public:
    static constexpr int HeaderSize = 6;
    static constexpr int MinPduSize = 2;   // unit and function
    static constexpr int MaxPduSize = 260; // the longest PDU a controller request can carry

    QList<TcpRequest> feed(const QByteArray& bytes);
    bool broken() const { return m_broken; }

private:
    QByteArray m_buffer;
    bool m_broken = false;
};

} // namespace sim
