#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace sim {

// Cuts the serial byte stream into request frames (PDU + CRC). Requests arrive in pieces and
// several per read, and line noise or a half-sent frame must not block the requests after it, so a
// frame whose CRC fails loses its first byte and the search starts again one byte later.
//
// Frame lengths: functions 04 and 06 are 8 bytes; the controller's own functions (0x41, 0x44, 0x47,
// 0x64) are 4 + L + 2 bytes with L in bytes 2-3; any other function ends at the first byte whose
// preceding two bytes are the CRC of the bytes before them.
class RtuRequestSplitter {
public:
    // Bus silence this long ends whatever partial frame is buffered.
    static constexpr qint64 SilenceMs = 100;
    // The longest frame taken; longer candidates are noise. Also bounds the buffer.
    static constexpr int MaxFrameSize = 700;
    // Plain Modbus frames are at most 256 bytes; the CRC search for an unknown function stops there.
    static constexpr int MaxPlainFrameSize = 256;

    // bytes arrived at nowMs (any monotonic millisecond clock); returns the complete frames, CRC
    // included, in order of arrival.
    QList<QByteArray> feed(const QByteArray& bytes, qint64 nowMs);

    // Forgets a partial frame, as bus silence does.
    void dropPartialFrame() { m_buffer.clear(); }

    int bufferedBytes() const { return int(m_buffer.size()); }

private:
    enum class Verdict { Frame, NotAFrame, NeedMore };
    struct Candidate {
        Verdict verdict;
        int length = 0;
    };

    // What the bytes from offset on can be. With knownLengthsOnly, a function whose frame length
    // is not given by its bytes counts as NeedMore (searching for its CRC would find chance
    // matches in the middle of other frames).
    Candidate frameAt(int offset, bool knownLengthsOnly) const;
    // The offset of the first complete frame after the start of the buffer, or -1.
    int nextFrameStart() const;

    QByteArray m_buffer;
    qint64 m_lastByteMs = 0;
};

} // namespace sim
