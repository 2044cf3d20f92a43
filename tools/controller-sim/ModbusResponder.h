#pragma once

#include "ControllerClock.h"
#include "PlantImage.h"

#include <QByteArray>
#include <QDateTime>
#include <functional>
#include <optional>

namespace sim {

class DryContactWrites;
class ControllerCommands;
class HistoryFunction;
class IpSettingsWrite;

// Answers one request PDU (unit address, function, data) with the reply PDU the controller sends,
// or with nothing when the request is for another unit. No I/O: the links frame the PDUs, and the
// clock that the controller's clock registers show is handed in.
class ModbusResponder {
public:
    using Clock = std::function<QDateTime()>;

    // The most registers one function 04 request may ask for. The console polls block 0 with 127
    // registers at once, two more than plain Modbus allows, so the controller accepts that.
    static constexpr int MaxReadCount = 127;

    enum ExceptionCode : quint8 { IllegalFunction = 0x01, IllegalAddress = 0x02, IllegalValue = 0x03 };

    explicit ModbusResponder(PlantImage& plant, Clock clock = LocalTime);
    // Writes of the clock registers set this clock (the simulator passes the one its reads show).
    void setControllerClock(ControllerClock* clock) { m_controllerClock = clock; }
    // The histories that function 0x41 reads and clears; without them it is an unknown function.
    void setHistory(HistoryFunction* history) { m_history = history; }
    // Writes of the Ethernet settings record (function 0x47, sub-operation 2); without it they
    // are refused as an unknown sub-operation.
    void setIpSettingsWrite(IpSettingsWrite* write) { m_ipSettingsWrite = write; }
    // Where function 0x64 sub-operation 7 stores a dry contact; without it that write is refused.
    void setDryContactWrites(DryContactWrites* writes) { m_dryContactWrites = writes; }
    // What the controller does on writes of its command, test and calibration registers.
    void setCommands(ControllerCommands* commands) { m_commands = commands; }

    static QDateTime LocalTime() { return QDateTime::currentDateTime(); }

    std::optional<QByteArray> answer(const QByteArray& requestPdu);

private:
    QByteArray readInputRegisters(const QByteArray& pdu) const;
    QByteArray writeSingleRegister(const QByteArray& pdu);
    QByteArray configuration(const QByteArray& pdu);
    QByteArray network(const QByteArray& pdu);
    QByteArray history(const QByteArray& pdu);
    QByteArray rectifierTable(const QByteArray& pdu) const;
    quint16 registerValue(int reg, const QDateTime& now) const;

    PlantImage& m_plant;
    Clock m_clock;
    ControllerClock* m_controllerClock = nullptr;
    HistoryFunction* m_history = nullptr;
    IpSettingsWrite* m_ipSettingsWrite = nullptr;
    DryContactWrites* m_dryContactWrites = nullptr;
    ControllerCommands* m_commands = nullptr;
};

} // namespace sim
