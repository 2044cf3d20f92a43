/*
 * Answers function 0x41 requests from the alarm, data and event logs. answer checks in a fixed
 * order: a request under two bytes gets IllegalValue, an unknown kind or sub-operation
 * IllegalAddress, and a wrong length for the sub-operation IllegalValue. Only then do count,
 * record or clear read or change the logs. Replies start with the request's kind and sub-operation
 * bytes.
 */
#include "HistoryFunction.h"

#include "ModbusResponder.h"
#include "WordAt.h"

#include "console/core/ModbusFrame.h"

namespace sim {

namespace {

enum Kind : quint8 { AlarmKind = 1, DataKind = 2, EventKind = 3 };
enum SubOperation : quint8 { Count = 1, Record = 2, Clear = 3 };

constexpr int ShortRequestSize = 2;  // kind, sub-operation
constexpr int RecordRequestSize = 4; // kind, 02, record number

} // namespace

HistoryFunction::Answer HistoryFunction::answer(const QByteArray& data) {
    if (data.size() < ShortRequestSize)
        return quint8(ModbusResponder::IllegalValue);
    const quint8 kind = quint8(data[0]);
    const quint8 operation = quint8(data[1]);
    if (kind < AlarmKind || kind > EventKind)
        return quint8(ModbusResponder::IllegalAddress);
    if (operation != Count && operation != Record && operation != Clear)
        return quint8(ModbusResponder::IllegalAddress);
    if (data.size() != (operation == Record ? RecordRequestSize : ShortRequestSize))
        return quint8(ModbusResponder::IllegalValue);

    const QByteArray head = data.left(ShortRequestSize);
    switch (operation) {
    case Count:
        return head + qvn::IntToBytes(count(kind));
    case Record: {
        // The record number is the word at bytes 2 and 3; a number the log does not hold gives no
        // record, and so IllegalAddress.
        const std::optional<QByteArray> bytes = record(kind, WordAt(data, 2));
        if (!bytes)
            return quint8(ModbusResponder::IllegalAddress);
        return head + *bytes;
    }
    // Only Clear reaches here, since every other operation was turned away above.
    default:
        return head + char(clear(kind));
    }
}

int HistoryFunction::count(quint8 kind) const {
    switch (kind) {
    case AlarmKind:
        return m_logs.alarm.count();
    case DataKind:
        return m_logs.data.count();
    // answer let only kinds 1 to 3 through, so the default is the event log.
    default:
        return m_logs.event.count();
    }
}

std::optional<QByteArray> HistoryFunction::record(quint8 kind, int number) const {
    switch (kind) {
    case AlarmKind:
        return m_logs.alarm.record(number);
    case DataKind:
        return m_logs.data.record(number);
    default:
        return m_logs.event.record(number);
    }
}

quint8 HistoryFunction::clear(quint8 kind) {
    // A refusal is used up whatever the kind and leaves every log untouched.
    if (m_refusalsLeft > 0) {
        --m_refusalsLeft;
        return Refused;
    }
    switch (kind) {
    case AlarmKind:
        m_logs.alarm.clear();
        break;
    case DataKind:
        m_logs.data.clear();
        break;
    default:
        m_logs.event.clear();
        break;
    }
    return Cleared;
}

} // namespace sim
