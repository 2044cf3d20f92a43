#include "AwaitedReply.h"

#include "ModbusFrame.h"
#include "shared/link/LinkClock.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/text/NumberFormat.h"
#include "shared/text/Serfunc.h"

#include <QList>

#include <algorithm>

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

Awaiting AwaitingFor(const QByteArray& pdu) {
    if (pdu.size() < RequestHead)
        return Awaiting::Reply;
    // The sub-operations that write a record: controller information 2, a dry contact 7, the
    // network settings 2, a history clear 3.
    const auto subOperationAt = [&pdu](int at) { return pdu.size() > at ? quint8(pdu[at]) : 0; };
    switch (quint8(pdu[1])) {
    case FC_WRITE_SINGLE:
        return Awaiting::Echo;
    case FC_CONFIG:
        return subOperationAt(5) == 2 || subOperationAt(5) == 7 ? Awaiting::Acknowledgement : Awaiting::Reply;
    case FC_NETWORK:
        return subOperationAt(4) == 2 ? Awaiting::Acknowledgement : Awaiting::Reply;
    case FC_LOG:
        return subOperationAt(5) == 3 ? Awaiting::Acknowledgement : Awaiting::Reply;
    default:
        return Awaiting::Reply;
    }
}

void RequestSent(AwaitedReply& awaited, const QByteArray& pdu) {
    const qint64 now = LinkClock::nowMs();
    const bool askedAgain = awaited.waiting && !awaited.timer.running() && awaited.kind == Awaiting::Reply &&
                            awaited.request == pdu;
    if (!askedAgain)
        awaited.askings.clear();
    else if (awaited.askings.size() >= MostAskingsKept)
        awaited.askings.removeFirst();
    awaited.askings.append(Asking{NoTransaction, now});
    if (!awaited.waiting)
        awaited.silentSinceMs = now;
    awaited.waiting = true;
    awaited.request = pdu;
    awaited.kind = AwaitingFor(pdu);
}

void SentWithTransaction(AwaitedReply& awaited, int transactionId) {
    if (!awaited.askings.isEmpty())
        awaited.askings.last().transactionId = transactionId;
}

bool AskedWithTransaction(const AwaitedReply& awaited, int transactionId) {
    return std::any_of(
        awaited.askings.cbegin(), awaited.askings.cend(),
        [transactionId](const Asking& asking) { return asking.transactionId == transactionId; });
}

void StopAwaiting(AwaitedReply& awaited) {
    awaited.waiting = false;
    awaited.askings.clear();
    awaited.timer.stop();
}

bool LinkBusy(const AwaitedReply& awaited) {
    return awaited.waiting && awaited.timer.running();
}

void KeepAwaiting(AwaitedReply& awaited) {
    if (awaited.request.isEmpty())
        return;
    awaited.waiting = true;
    awaited.timer.resume(awaited.pace);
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
    case FC_WRITE_SINGLE: // register, value; the echo repeats both
        return data.size() >= 4 && reply.size() >= 4 && word(reply, 0) == word(data, 0) &&
               word(reply, 2) == word(data, 2);
    default:
        for (const int at : SelectorPositions(function)) {
            const int position = LengthBytes + at;
            if (data.size() <= position || reply.size() <= position || data[position] != reply[position])
                return false;
        }
        return true;
    }
}

bool TakeAwaitedReply(AwaitedReply& awaited, int function, const QByteArray& reply,
                      std::optional<int> transactionId) {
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
    Answered(awaited, transactionId);
    return true;
}

void Answered(AwaitedReply& awaited, std::optional<int> transactionId) {
    awaited.waiting = false;
    const auto asking =
        std::find_if(awaited.askings.cbegin(), awaited.askings.cend(), [transactionId](const Asking& asking) {
            return transactionId && asking.transactionId == *transactionId;
        });
    if (asking != awaited.askings.cend())
        awaited.timer.answered(awaited.pace, asking->writtenAtMs);
    else
        awaited.timer.answered(awaited.pace);
}

} // namespace qvn
