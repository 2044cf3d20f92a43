#pragma once

#include "console/core/MainState.h"
#include "console/core/ModbusFrame.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// Collects the controller's Modbus RTU replies from the chunks the serial port hands over and
// keeps the complete frames, in order, until takeFrame() checks them. Each read is handled whole,
// on the user-interface thread; a frame may span several reads, and a read may hold several
// frames (a reply and a copy of the one before it, repeated by a radio link or a gateway): each
// of them is taken, so that the one-reply rule, not the read, decides which one counts.
namespace qvn {

class SerialReplyAssembler {
public:
    // Values of MainState::RxState while the serial link is active.
    static constexpr quint8 WaitStart = 0;
    static constexpr quint8 FunctionNext = 1;
    static constexpr quint8 OwnLength = 2;
    static constexpr quint8 OwnData = 3;
    static constexpr quint8 CrcLowNext = 4;
    static constexpr quint8 CrcHighNext = 5;
    static constexpr quint8 RestIgnored = 6; // a frame failed its CRC: the rest of the read is noise
    static constexpr quint8 ReadData = 10;
    static constexpr quint8 WriteEcho = 11;
    static constexpr quint8 ExceptionCode = 12;

    // Own functions carry at most 596 data bytes: 4-byte head plus data stays within this.
    static constexpr int OwnLimit = OwnReplyLimit;
    static constexpr int ReadLimit = 1024;
    static constexpr int EchoLimit = 200;

    explicit SerialReplyAssembler(MainState& state);

    // One read from the port. Each frame completed during this read is kept, in order, and
    // FrameReady is set; the bytes after a good frame's end start the next one, those after a
    // frame that fails its CRC are dropped. A read that comes while frames are still kept is
    // ignored.
    void assemble(const QByteArray& bytes);
    // Takes the first frame kept and returns CheckFrame() of it; false when none is kept.
    // FrameReady stays 1 while more are kept. On true RecvData holds the whole frame (CRC
    // included) and ReplyFunction its second byte.
    bool takeFrame();
    // takeFrame(), then RecvData cut to what the dispatcher reads: the function's data, without
    // the unit address and function code before it and the CRC after it. A decoder must never
    // take the CRC for the end of a field its frame is too short for.
    bool takeReply();
    // True when the frame's last two bytes are its CRC; then RecvData and ReplyFunction are set.
    // On false nothing changes.
    static bool CheckFrame(MainState& state, const QByteArray& frame);
    // Start-up: nothing collected, nothing waiting.
    void reset();

    const QByteArray& rxBuffer() const { return rxBuffer_; }
    int rxCount() const { return rxCount_; }
    int rxExpected() const { return rxExpected_; }
    // The last frame completed, and the frame takeFrame() took last.
    const QByteArray& rxFrame() const { return rxFrame_; }
    const QByteArray& frameTaken() const { return frameTaken_; }

private:
    void append(char byte);
    void abort();

    MainState& state_;
    QByteArray rxBuffer_; // the frame being assembled, from its 0x01 unit byte on
    int rxCount_ = 0;
    int rxExpected_ = 0; // 04: byte count + 3; 06: 6; own functions: the length field
    QByteArray rxFrame_;
    QList<QByteArray> frames_; // complete frames not taken yet, oldest first
    QByteArray frameTaken_;
};

} // namespace qvn
