#include "console/core/SerialReplyAssembler.h"

#include "console/core/ModbusFrame.h"

namespace qvn {

SerialReplyAssembler::SerialReplyAssembler(MainState& state) : state_(state) {}

void SerialReplyAssembler::append(char byte) {
    rxBuffer_.append(byte);
    ++rxCount_;
}

void SerialReplyAssembler::abort() {
    state_.RxState = WaitStart;
    rxCount_ = 0;
}

void SerialReplyAssembler::assemble(const QByteArray& bytes) {
    // Frames are still waiting for takeFrame(): this read cannot belong to a reply we asked for.
    if (state_.FrameReady == 1 && !frames_.isEmpty())
        return;

    for (const char byte : bytes) {
        const quint8 value = quint8(byte);
        bool aborted = false;
        switch (state_.RxState) {
        case WaitStart:
            if (value == UnitAddress) {
                rxBuffer_ = QByteArray(1, byte);
                rxCount_ = 1;
                rxExpected_ = 0;
                state_.RxState = FunctionNext;
            }
            break;
        case FunctionNext:
            append(byte);
            if (value == FC_READ_INPUT) {
                state_.RxState = ReadData;
                rxExpected_ = 0;
            } else if (value == FC_WRITE_SINGLE) {
                state_.RxState = WriteEcho;
                rxExpected_ = 6;
            } else if (value & 0x80) {
                // Modbus exception: one code byte, then the CRC. Taking it down the own-function
                // path would read a length from the code and CRC, and swallow the next replies.
                state_.RxState = ExceptionCode;
            } else {
                state_.RxState = OwnLength;
            }
            break;
        case OwnLength:
            append(byte);
            if (rxCount_ == 4) {
                rxExpected_ = quint8(rxBuffer_[2]) * 256 + quint8(rxBuffer_[3]);
                state_.RxState = OwnData;
            }
            break;
        case OwnData:
            append(byte);
            if (rxExpected_ != 0 && rxCount_ >= rxExpected_ + 4)
                state_.RxState = CrcLowNext;
            aborted = rxCount_ > OwnLimit || rxExpected_ == OwnLimit;
            break;
        case ReadData:
            append(byte);
            if (rxCount_ == 3 && rxExpected_ == 0)
                rxExpected_ = value + 3;
            if (rxExpected_ != 0 && rxCount_ >= rxExpected_)
                state_.RxState = CrcLowNext;
            aborted = rxCount_ > ReadLimit || rxExpected_ == ReadLimit;
            break;
        case WriteEcho:
            append(byte);
            if (rxCount_ >= rxExpected_)
                state_.RxState = CrcLowNext;
            aborted = rxCount_ > EchoLimit || rxExpected_ == EchoLimit;
            break;
        case ExceptionCode:
            append(byte);
            state_.RxState = CrcLowNext;
            break;
        case CrcLowNext:
            append(byte);
            state_.RxState = CrcHighNext;
            break;
        case CrcHighNext:
            append(byte);
            rxFrame_ = rxBuffer_;
            frames_.append(rxBuffer_);
            // After a good frame the read may hold another (a copy and the answer after it).
            // After a bad one the line is out of step: the rest of the read is noise, and the next
            // read starts afresh.
            state_.RxState = RtuCrcMatches(rxBuffer_) ? WaitStart : RestIgnored;
            break;
        default: // RestIgnored
            break;
        }
        if (aborted) {
            abort();
            break;
        }
    }

    if (state_.RxState == RestIgnored)
        state_.RxState = WaitStart;
    state_.FrameReady = frames_.isEmpty() ? 0 : 1;
}

bool SerialReplyAssembler::takeFrame() {
    if (frames_.isEmpty()) {
        state_.FrameReady = 0;
        return false;
    }
    frameTaken_ = frames_.takeFirst();
    state_.FrameReady = frames_.isEmpty() ? 0 : 1;
    return CheckFrame(state_, frameTaken_);
}

bool SerialReplyAssembler::takeReply() {
    if (!takeFrame())
        return false;
    constexpr int UnitAndFunction = 2;
    constexpr int CrcBytes = 2;
    state_.RecvData =
        state_.RecvData.mid(UnitAndFunction, state_.RecvData.size() - UnitAndFunction - CrcBytes);
    return true;
}

bool SerialReplyAssembler::CheckFrame(MainState& state, const QByteArray& frame) {
    if (!RtuCrcMatches(frame))
        return false;
    state.RecvData = frame;
    state.ReplyFunction = quint8(frame[1]);
    return true;
}

void SerialReplyAssembler::reset() {
    rxFrame_.clear();
    frames_.clear();
    rxBuffer_.clear();
    rxCount_ = 0;
    rxExpected_ = 0;
    state_.RxState = WaitStart;
    state_.FrameReady = 0;
}

} // namespace qvn
