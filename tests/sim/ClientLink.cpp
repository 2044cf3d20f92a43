/*
 * Implements the buffering side of ClientLink. Bytes from the link collect in one buffer, and
 * nextFrame waits until frameLength gives a whole frame, then cuts that frame off the front.
 * exchange chains sendRequest, nextFrame and unwrap into one request and reply.
 */
#include "ClientLink.h"

#include <QTest>

namespace sim::test {

void ClientLink::received(const QByteArray& bytes) {
    // Empty reads are skipped, so reads() lists only pieces that carried bytes.
    if (bytes.isEmpty())
        return;
    m_reads << bytes;
    m_buffer += bytes;
}

::testing::AssertionResult ClientLink::nextFrame(QByteArray* frame) {
    auto complete = [&] {
        const int length = frameLength(m_buffer);
        // A length of 0 means the header is not complete yet, so the wait goes on.
        return length > 0 && m_buffer.size() >= length;
    };
    // qWaitFor runs the event loop, which lets received append bytes, until a frame is complete or
    // WaitMs passes.
    if (!QTest::qWaitFor(complete, WaitMs))
        return ::testing::AssertionFailure() << "no whole reply; have " << m_buffer.toHex(' ').constData();
    const int length = frameLength(m_buffer);
    *frame = m_buffer.left(length);
    // Bytes past the frame stay in the buffer for the next call.
    m_buffer.remove(0, length);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ClientLink::exchange(const QByteArray& requestPdu, QByteArray* replyPdu) {
    sendRequest(requestPdu);
    QByteArray frame;
    if (::testing::AssertionResult got = nextFrame(&frame); !got)
        return got << " (request " << requestPdu.toHex(' ').constData() << ")";
    return unwrap(frame, replyPdu);
}

} // namespace sim::test
