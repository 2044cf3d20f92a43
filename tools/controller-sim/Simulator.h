#pragma once

#include "ControlInterpreter.h"
#include "ControllerClock.h"
#include "ControllerCommands.h"
#include "DryContactWrites.h"
#include "FaultPlan.h"
#include "FirmwareUpdateSide.h"
#include "HistoryFunction.h"
#include "HistoryLogs.h"
#include "IpSettingsWrite.h"
#include "ModbusResponder.h"
#include "PlantImage.h"
#include "RequestHandler.h"
#include "SimOptions.h"
#include "TrafficLog.h"
#include "UdpResponder.h"

#include <QObject>
#include <QStringList>
#include <memory>

namespace sim {

class ControlChannel;
class RtuEndpoint;
class ShutdownSignals;
class TcpEndpoint;
class UdpEndpoint;

// One simulated controller with the links, faults and log the command line asked for.
class Simulator : public QObject {
    Q_OBJECT
public:
    explicit Simulator(const SimOptions& options, QObject* parent = nullptr);
    ~Simulator() override;

    // Opens the log and the links and starts listening for control lines and signals; on failure
    // error says why and nothing is left open.
    bool start(QString* error);
    // One line per link: where a console finds it.
    QStringList endpointDescriptions() const;

signals:
    // A "quit" control line, SIGINT or SIGTERM.
    void quitRequested();

private:
    // After a link failed to open: the ones opened before it are closed again.
    void closeLinks();

    SimOptions m_options;
    PlantImage m_plant;
    FaultPlan m_faults;
    TrafficLog m_log;
    // The controller's clock: both links show it, and the console's clock writes set it.
    ControllerClock m_clock;
    // The controller's histories: the Modbus links read and clear all three, the UDP console
    // reads the same alarm log.
    HistoryLogs m_history;
    HistoryFunction m_historyFunction;
    // Writes of the Ethernet settings record, stored in the plant.
    IpSettingsWrite m_ipSettingsWrite{m_plant};
    // The console's dry-contact writes, stored in the plant.
    DryContactWrites m_dryContactWrites;
    // Resets, the alarm test and calibrations, as register writes trigger them.
    ControllerCommands m_commands;
    ModbusResponder m_responder;
    RequestHandler m_handler;
    UdpResponder m_udpResponder;
    // The firmware update the UDP console runs, with its own faults.
    FirmwareUpdateSide m_firmware;
    ControlInterpreter m_interpreter;
    // Declared last so that they go first: they hold references to the members above.
    std::unique_ptr<ShutdownSignals> m_signals;
    std::unique_ptr<ControlChannel> m_control;
    std::unique_ptr<RtuEndpoint> m_rtu;
    std::unique_ptr<TcpEndpoint> m_tcp;
    std::unique_ptr<UdpEndpoint> m_udp;
};

} // namespace sim
