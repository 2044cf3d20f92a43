#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <gtest/gtest.h>

namespace sim::test {

// A console's end of one link to the simulator, as a plain Modbus client: it frames request PDUs,
// collects the bytes that come back, and cuts them into reply frames by the reply's own lengths.
class ClientLink {
public:
    static constexpr int WaitMs = 3000;

    virtual ~ClientLink() = default;

    virtual ::testing::AssertionResult open() = 0;
    virtual void close() = 0;
    // Frames pdu for the link and writes it.
    virtual void sendRequest(const QByteArray& pdu) = 0;
    virtual void sendRaw(const QByteArray& bytes) = 0;
    // The reply PDU inside frame, or a failure when the frame's CRC or header is wrong.
    virtual ::testing::AssertionResult unwrap(const QByteArray& frame, QByteArray* pdu) = 0;

    // The next whole reply frame, as it came over the link.
    ::testing::AssertionResult nextFrame(QByteArray* frame);
    // Request out, reply PDU back.
    ::testing::AssertionResult exchange(const QByteArray& requestPdu, QByteArray* replyPdu);

    // The pieces the replies arrived in, one per read.
    const QList<QByteArray>& reads() const { return m_reads; }
    bool nothingBuffered() const { return m_buffer.isEmpty(); }

protected:
    // The length of the frame at the start of buffered, or 0 while that is not known yet.
    virtual int frameLength(const QByteArray& buffered) const = 0;
    void received(const QByteArray& bytes);

private:
    QByteArray m_buffer;
    QList<QByteArray> m_reads;
};

} // namespace sim::test
