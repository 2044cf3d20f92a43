#pragma once

#include "console/core/MainState.h"

#include <QByteArray>
#include <QtGlobal>

// Collects the controller's Modbus/TCP reply to the request on the link from whatever the
// client's input buffer held at each poll. The reply is found by its transaction and protocol
// identifiers (the transaction id of the last request sent, or of any asking of the read that
// waits: its answer to an earlier asking is its answer too) and collected by its length field;
// the link has no checksum.
//
// A length field is the peer's claim: one larger than any reply to this console's requests can
// carry is dropped with its header at once, and a reply still incomplete when the next request
// has gone out is dropped then. Either way the next reply is taken as usual, where waiting for
// bytes that never come would blind the console to every later reply.
namespace qvn {

class TcpReplyAssembler {
public:
    // Values of MainState::RxState while the TCP link is active.
    static constexpr quint8 WaitHeader = 0;
    static constexpr quint8 InHeader = 1;
    static constexpr quint8 InBody = 2;

    // Transaction id, protocol identifier and length field.
    static constexpr int HeaderBytes = 6;
    // What every reply's length field counts at least: the unit address and the function code.
    static constexpr int UnitAndFunctionBytes = 2;

    // The largest length field a reply to this console's requests can carry: the unit address
    // and function code, then either a function 04 reply to the largest block polled (byte count
    // and two bytes a register) or the longest own-function reply.
    static int LargestReplyLength(const ReadBlockTable& blocks);

    explicit TcpReplyAssembler(MainState& state);

    // How many bytes one poll of the client's input is worth reading: what the frame being
    // collected still lacks and one whole reply of the largest kind after it. Anything beyond
    // can only be a flood or stale bytes.
    int readBudget() const;

    // One poll's bytes, matched against the transaction ids that may answer now. When a frame
    // completes, RecvData gets it from the transaction low byte on, up to the end its length
    // field gives, and FrameReady is set. Bytes after that end are looked at as the start of the
    // next header; a second reply to the same request completed in the same read is dropped.
    void assemble(const QByteArray& bytes);
    // If FrameReady is 1: clears it, cuts the 7 header bytes (transaction low, protocol, length,
    // unit, function) off RecvData, sets ReplyFunction and returns true. False otherwise.
    bool takeFrame();
    // The transaction id of the frame takeFrame() took last.
    int takenTransactionId() const { return completedId_; }
    // On every connect and disconnect: a reply cut off by a link drop must not be completed by
    // bytes of the next connection.
    void reset();

    const QByteArray& rxBuffer() const { return rxBuffer_; }
    int rxCount() const { return rxCount_; }
    int frameLength() const { return tcpFrameLength_; }

private:
    // A reply carrying transaction id may answer the request on the link.
    bool mayAnswer(int id) const;
    // A frame begun for an earlier request, no asking of the request on the link, can no longer
    // complete as its reply: it is dropped before this read is looked at.
    void dropStaleFrame();
    void dropFrame();
    // The header is in: its length field decides how long the frame is, or drops it.
    void takeLengthField();
    // The frame has all its bytes: it becomes RecvData unless one is already waiting.
    void completeFrame();

    MainState& state_;
    QByteArray rxBuffer_;    // the frame from its second byte on
    int rxCount_ = 0;        // bytes of the frame seen, its first byte included
    int tcpFrameLength_ = 0; // the header's length field: unit, function and data
    int frameId_ = 0;        // the transaction id the frame's header carried
    int completedId_ = 0;    // that of the frame completed last, held in RecvData or taken
};

} // namespace qvn
