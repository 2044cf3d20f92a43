/*
 * Buffers serial bytes and, on each feed, cuts complete frames off the front. frameAt decides,
 * from the function byte, whether the head of the buffer is a frame, not a frame, or needs more
 * bytes. NotAFrame drops one byte. NeedMore waits, unless nextFrameStart finds a whole
 * known-length frame further on; in that case everything before that frame is discarded. Bus
 * silence clears the buffer, and MaxFrameSize bounds it.
 */
#include "RtuRequestSplitter.h"

#include "WordAt.h"

#include "console/core/ModbusFrame.h"

namespace sim {

namespace {

constexpr int FixedFrameSize = 8;      // 04 and 06: unit, function, 4 data bytes, CRC
constexpr int OwnFunctionHeadSize = 4; // unit, function, 16-bit length
constexpr int CrcSize = 2;
constexpr int ShortestFrameSize = 4; // unit, function, CRC

bool IsOwnFunction(quint8 function) {
    return function == qvn::FC_LOG || function == qvn::FC_RECT || function == qvn::FC_NETWORK ||
           function == qvn::FC_CONFIG;
}

} // namespace

RtuRequestSplitter::Candidate RtuRequestSplitter::frameAt(int offset, bool knownLengthsOnly) const {
    const int available = int(m_buffer.size()) - offset;
    // The function byte at offset + 1 is not here yet.
    if (available < 2)
        return {Verdict::NeedMore};
    auto crcMatches = [&](int length) { return qvn::RtuCrcMatches(m_buffer.mid(offset, length)); };
    auto checked = [&](int length) -> Candidate {
        // The size limit is checked before availability, so a bogus length word is refused at once
        // instead of waiting forever: L = 0xFFFF gives 4 + 65535 + 2 > 700, so the verdict is
        // NotAFrame.
        if (length > MaxFrameSize)
            return {Verdict::NotAFrame};
        if (available < length)
            return {Verdict::NeedMore};
        return crcMatches(length) ? Candidate{Verdict::Frame, length} : Candidate{Verdict::NotAFrame};
    };

    const quint8 function = quint8(m_buffer[offset + 1]);
    if (function == qvn::FC_READ_INPUT || function == qvn::FC_WRITE_SINGLE)
        return checked(FixedFrameSize);
    if (IsOwnFunction(function)) {
        if (available < OwnFunctionHeadSize)
            return {Verdict::NeedMore};
        const int dataLength = WordAt(m_buffer, offset + 2);
        // For example L = 10 makes a 16-byte frame: 4 head bytes, 10 data bytes and the 2-byte
        // CRC.
        return checked(OwnFunctionHeadSize + dataLength + CrcSize);
    }
    if (knownLengthsOnly)
        return {Verdict::NeedMore};
    // Shortest length first: the first length whose CRC matches wins, even if a longer real frame
    // would also match.
    for (int length = ShortestFrameSize; length <= qMin(available, MaxPlainFrameSize); ++length) {
        if (crcMatches(length))
            return {Verdict::Frame, length};
    }
    // Only once 256 bytes are present without any CRC match is the head given up; below that it
    // may still complete.
    return available >= MaxPlainFrameSize ? Candidate{Verdict::NotAFrame} : Candidate{Verdict::NeedMore};
}

int RtuRequestSplitter::nextFrameStart() const {
    // Starts at 1 because offset 0 is the head being skipped. Only functions with known lengths
    // count here, so a chance CRC match inside the head cannot cut it short.
    for (int offset = 1; offset < m_buffer.size(); ++offset) {
        if (frameAt(offset, true).verdict == Verdict::Frame)
            return offset;
    }
    return -1;
}

QList<QByteArray> RtuRequestSplitter::feed(const QByteArray& bytes, qint64 nowMs) {
    // Silence is measured from the last non-empty feed, and the buffer is cleared before the new
    // bytes are added: last byte at 1000 ms, next at 1100 ms, so the old partial frame is dropped.
    if (!m_buffer.isEmpty() && nowMs - m_lastByteMs >= SilenceMs)
        m_buffer.clear();
    // An empty feed does not restart the silence clock, but it can still clear a stale buffer.
    if (!bytes.isEmpty())
        m_lastByteMs = nowMs;
    m_buffer += bytes;

    QList<QByteArray> frames;
    while (!m_buffer.isEmpty()) {
        const Candidate head = frameAt(0, false);
        if (head.verdict == Verdict::Frame) {
            frames.append(m_buffer.left(head.length));
            m_buffer.remove(0, head.length);
        } else if (head.verdict == Verdict::NotAFrame) {
            m_buffer.remove(0, 1);
        } else {
            // The head may still grow into a frame; but when a whole frame already follows it,
            // the head was noise (or the remains of a frame cut short) and waiting would only
            // hold that frame back.
            const int next = nextFrameStart();
            if (next < 0)
                break;
            m_buffer.remove(0, next);
        }
    }
    // Keeps only the newest 700 bytes when an unfinished head has let the buffer grow.
    if (m_buffer.size() > MaxFrameSize)
        m_buffer.remove(0, m_buffer.size() - MaxFrameSize);
    return frames;
}

} // namespace sim
