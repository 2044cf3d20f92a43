#include "console/core/TcpReplyAssembler.h"

#include "console/core/ConsoleText.h"
#include "console/core/ModbusFrame.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/text/Serfunc.h"

#include <algorithm>

namespace qvn {

int TcpReplyAssembler::LargestReplyLength(const ReadBlockTable& blocks) {
    int registers = 0;
    for (const ReadBlock& block : blocks)
        registers = std::max(registers, HexToInt(block.countText));
    const int readReply = UnitAndFunctionBytes + 1 + 2 * registers;
    return std::max(readReply, OwnReplyLimit);
}

TcpReplyAssembler::TcpReplyAssembler(MainState& state) : state_(state) {}

int TcpReplyAssembler::readBudget() const {
    const int largest = LargestReplyLength(state_.ReadBlocks);
    const int oneReply = HeaderBytes + largest;
    switch (state_.RxState) {
    case InHeader:
        return oneReply + (oneReply - rxCount_);
    case InBody:
        return oneReply + std::max(0, HeaderBytes + tcpFrameLength_ - rxCount_);
    default:
        return oneReply;
    }
}

void TcpReplyAssembler::dropFrame() {
    state_.RxState = WaitHeader;
    rxBuffer_.clear();
    rxCount_ = 0;
    tcpFrameLength_ = 0;
}

bool TcpReplyAssembler::mayAnswer(int id) const {
    return id == state_.TransactionId || AskedWithTransaction(state_.Awaited, id);
}

void TcpReplyAssembler::dropStaleFrame() {
    const bool collecting = state_.RxState == InHeader || state_.RxState == InBody;
    if (!collecting || mayAnswer(frameId_))
        return;
    TraceLine("TCP reply dropped: " + QByteArray::number(rxCount_) + " bytes of the reply to request " +
              QByteArray::number(frameId_) + " had come when request " +
              QByteArray::number(state_.TransactionId) + " went out");
    dropFrame();
}

void TcpReplyAssembler::assemble(const QByteArray& bytes) {
    if (state_.FrameReady == 1)
        return;
    dropStaleFrame();

    const qsizetype n = bytes.size();

    for (qsizetype i = 0; i < n; ++i) {
        const char byte = bytes[i];
        switch (state_.RxState) {
        case WaitHeader:
            // Only the four header bytes within this read are looked at; a late reply to an
            // earlier request never matches and is skipped byte by byte.
            if (i + 3 < n && bytes[i + 2] == 0 && bytes[i + 3] == 0) {
                const int id = quint8(byte) * 256 + quint8(bytes[i + 1]);
                if (!mayAnswer(id))
                    break;
                rxBuffer_.clear();
                rxCount_ = 1;
                frameId_ = id;
                state_.RxState = InHeader;
            }
            break;
        case InHeader:
            rxBuffer_.append(byte);
            ++rxCount_;
            if (rxCount_ == HeaderBytes)
                takeLengthField();
            break;
        case InBody:
            rxBuffer_.append(byte);
            ++rxCount_;
            // The frame ends where its length field says: what follows in this read is the start
            // of the next header, never part of this frame.
            if (rxCount_ == HeaderBytes + tcpFrameLength_)
                completeFrame();
            break;
        default: // a value the serial link left behind; reset() clears it on connect
            break;
        }
    }

    // A 06 echo is taken as complete one byte early when the read ends there; its last byte, had
    // it come in the same read, would have been part of it.
    if (state_.RxState == InBody && state_.LastFunction == FC_WRITE_SINGLE &&
        rxCount_ == HeaderBytes + tcpFrameLength_ - 1)
        completeFrame();
}

void TcpReplyAssembler::takeLengthField() {
    tcpFrameLength_ = quint8(rxBuffer_[3]) * 256 + quint8(rxBuffer_[4]);
    state_.RxState = InBody;
    if (const int largest = LargestReplyLength(state_.ReadBlocks); tcpFrameLength_ > largest) {
        TraceLine("TCP reply dropped: its length field " + QByteArray::number(tcpFrameLength_) +
                  " is larger than any reply (" + QByteArray::number(largest) + ")");
        dropFrame(); // the next header in this read or a later one is taken as usual
    } else if (tcpFrameLength_ < UnitAndFunctionBytes) {
        TraceLine("TCP reply dropped: its length field " + QByteArray::number(tcpFrameLength_) +
                  " leaves no room for a unit address and function code");
        dropFrame();
    }
}

void TcpReplyAssembler::completeFrame() {
    state_.RxState = WaitHeader;
    if (state_.FrameReady == 1) {
        // Two replies to one request in one read: the first is the reply, this one a copy.
        TraceLine("TCP reply dropped: a second reply to request " + QByteArray::number(frameId_) +
                  " in the same read");
    } else {
        state_.RecvData = rxBuffer_;
        state_.FrameReady = 1;
        completedId_ = frameId_;
    }
    rxBuffer_.clear();
    rxCount_ = 0;
    tcpFrameLength_ = 0;
}

bool TcpReplyAssembler::takeFrame() {
    if (state_.FrameReady != 1)
        return false;
    state_.FrameReady = 0;
    CutFront(state_.RecvData, 1); // transaction low byte
    CutFront(state_.RecvData, 2); // protocol identifier
    CutFront(state_.RecvData, 2); // length
    CutFront(state_.RecvData, 1); // unit address, not tested
    const QByteArray function = CutFront(state_.RecvData, 1);
    state_.ReplyFunction = function.isEmpty() ? 0 : quint8(function[0]);
    return true;
}

void TcpReplyAssembler::reset() {
    state_.RxState = WaitHeader;
    rxCount_ = 0;
    rxBuffer_.clear();
    tcpFrameLength_ = 0;
    state_.FrameReady = 0;
}

} // namespace qvn
