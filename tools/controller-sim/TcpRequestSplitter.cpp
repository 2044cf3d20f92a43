/*
 * Accumulates bytes across feed calls and returns every request whose header and announced PDU
 * have fully arrived; a partial tail stays buffered for the next call.
 */
#include "TcpRequestSplitter.h"

#include "WordAt.h"

namespace sim {

QList<TcpRequest> TcpRequestSplitter::feed(const QByteArray& bytes) {
    QList<TcpRequest> requests;
    if (m_broken)
        return requests;
    m_buffer += bytes;
    while (m_buffer.size() >= HeaderSize) {
        const int protocol = WordAt(m_buffer, 2);
        const int pduSize = WordAt(m_buffer, 4);
        if (protocol != 0 || pduSize < MinPduSize || pduSize > MaxPduSize) {
            m_broken = true;
            m_buffer.clear();
            break;
        }
        // The PDU is not complete yet, so keep the bytes and wait: a pduSize of 6 needs 12
        // buffered bytes.
        if (m_buffer.size() < HeaderSize + pduSize)
            break;
        TcpRequest request;
        request.frame = m_buffer.left(HeaderSize + pduSize);
        request.transactionId = quint16(WordAt(m_buffer, 0));
        request.pdu = request.frame.mid(HeaderSize);
        requests.append(request);
        m_buffer.remove(0, HeaderSize + pduSize);
    }
    return requests;
}

} // namespace sim
