#pragma once

#include "HistoryLogs.h"

#include <QByteArray>
#include <variant>

namespace sim {

// The controller's function 0x41 over its three histories. Its data is a kind byte (1 alarm,
// 2 data, 3 event) and a sub-operation:
//   1 count                       reply kind 01 count_hi count_lo
//   2 record N (N_hi N_lo)        reply kind 02 and the record; record 0 is the oldest
//   3 clear                       empties the log; reply kind 03 result, 1 done or 2 refused
// A kind, sub-operation or record number that does not exist is answered with exception 02, a
// request whose data does not fit its sub-operation with exception 03.
class HistoryFunction {
public:
    // The reply data (kind, sub-operation and what follows), or a Modbus exception code.
    using Answer = std::variant<QByteArray, quint8>;

    enum ClearResult : quint8 { Cleared = 1, Refused = 2 };

    explicit HistoryFunction(HistoryLogs& logs) : m_logs(logs) {}

    Answer answer(const QByteArray& data);

    // The next count clears are refused and leave their logs as they are.
    void refuseNextClears(int count) { m_refusalsLeft = count; }

private:
    int count(quint8 kind) const;
    std::optional<QByteArray> record(quint8 kind, int number) const;
    quint8 clear(quint8 kind);

    HistoryLogs& m_logs;
    int m_refusalsLeft = 0;
};

} // namespace sim
