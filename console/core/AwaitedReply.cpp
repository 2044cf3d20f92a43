#include "AwaitedReply.h"

#include "ModbusFrame.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/text/NumberFormat.h"
#include "shared/text/Serfunc.h"

#include <QList>

namespace qvn {

namespace {

constexpr int ExceptionBit = 0x80;
// A request: unit address and function code, then its data.
constexpr int RequestHead = 2;
// An own function's request and reply data: the 16-bit length, then the selector bytes.
constexpr int LengthBytes = 2;

int word(const QByteArray& bytes, int at) {
    return quint8(bytes[at]) * 256 + quint8(bytes[at + 1]);
}

// The selector bytes of an own function that tell one request from another, as positions after
// the length field: the history's kind and sub-operation; the sub-operation of the configuration
// and network functions (the configuration group is not compared: nothing reads it). The
// rectifier table has a single request.
QList<int> SelectorPositions(int function) {
    switch (function) {
    case FC_LOG:
        return {0, 1};
    case FC_CONFIG:
        return {1};
    case FC_NETWORK:
        return {0};
    default:
        return {};
    }
}

QByteArray FunctionText(int function) {
    return IntToHexDigits(function, 2);
}

} // namespace

void RequestSent(AwaitedReply& awaited, const QByteArray& pdu) {
    awaited.waiting = true;
    awaited.request = pdu;
}

void StopAwaiting(AwaitedReply& awaited) {
    awaited.waiting = false;
}

void KeepAwaiting(AwaitedReply& awaited) {
    awaited.waiting = !awaited.request.isEmpty();
}

bool ReplyAnswers(const QByteArray& pdu, int function, const QByteArray& reply) {
    if (pdu.size() < RequestHead)
        return false;
    const int asked = quint8(pdu[1]);
    if ((function & ExceptionBit) != 0)
        return (function & ~ExceptionBit) == asked;
    if (function != asked)
        return false;
    const QByteArray data = pdu.mid(RequestHead);
    switch (function) {
    case FC_READ_INPUT: // start, count; the reply's byte count holds two bytes a register
        return data.size() >= 4 && !reply.isEmpty() && quint8(reply[0]) == 2 * word(data, 2);
    case FC_WRITE_SINGLE: // register, value; the echo repeats them
        return data.size() >= 2 && reply.size() >= 2 && word(reply, 0) == word(data, 0);
    default:
        for (const int at : SelectorPositions(function)) {
            const int position = LengthBytes + at;
            if (data.size() <= position || reply.size() <= position || data[position] != reply[position])
                return false;
        }
        return true;
    }
}

bool TakeAwaitedReply(AwaitedReply& awaited, int function, const QByteArray& reply) {
    if (!awaited.waiting) {
        TraceLine("Reply dropped: function " + FunctionText(function) +
                  " came when no request waited for one (a repeated or late reply)");
        return false;
    }
    if (!ReplyAnswers(awaited.request, function, reply)) {
        TraceLine("Reply dropped: function " + FunctionText(function) + " " + BytesToHex(reply.left(4)) +
                  " does not answer the request waiting, " + BytesToHex(awaited.request));
        return false;
    }
    awaited.waiting = false;
    return true;
}

} // namespace qvn
