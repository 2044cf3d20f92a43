#pragma once

#include "console/core/MainState.h"

#include <QByteArray>
#include <QtGlobal>

// Collects the controller's Modbus/TCP reply to the last request from whatever the client's
// input buffer held at each poll. The reply is found by its transaction and protocol
// identifiers and collected by its length field; the link has no checksum.
namespace qvn {

class TcpReplyAssembler {
public:
    // Values of MainState::RxState while the TCP link is active.
    static constexpr quint8 WaitHeader = 0;
    static constexpr quint8 InHeader = 1;
    static constexpr quint8 InBody = 2;

    explicit TcpReplyAssembler(MainState& state);

    // One poll's bytes, matched against state.TransactionId. When a frame completes, RecvData
    // gets it from the transaction low byte on (together with any bytes after its end in the
    // same read) and FrameReady is set.
    void assemble(const QByteArray& bytes);
    // If FrameReady is 1: clears it, cuts the 7 header bytes (transaction low, protocol, length,
    // unit, function) off RecvData, sets ReplyFunction and returns true. False otherwise.
    bool takeFrame();
    // On every connect and disconnect: a reply cut off by a link drop must not be completed by
    // bytes of the next connection.
    void reset();

    const QByteArray& rxBuffer() const { return rxBuffer_; }
    int rxCount() const { return rxCount_; }
    int frameLength() const { return tcpFrameLength_; }

private:
    MainState& state_;
    QByteArray rxBuffer_; // the frame from its second byte on
    int rxCount_ = 0;     // bytes of the frame seen, its first byte included
    quint8 rxComplete_ = 0;
    int tcpFrameLength_ = 0; // the header's length field: unit, function and data
};

} // namespace qvn
