/*
 * Builds one simulated controller. The constructor wires the plant image, clock, histories and
 * write handlers into the Modbus responder, the UDP responder and the control interpreter, and
 * loads the command line's faults into the FaultPlan. start then sets up, in order, the signal
 * pipe, the traffic log, the serial, TCP and UDP links, and the standard-input control channel. A
 * quit from the control channel and a shutdown signal both come out as quitRequested.
 */
#include "Simulator.h"

#include "ControlChannel.h"
#include "PseudoTerminalLine.h"
#include "RtuEndpoint.h"
#include "RunningPlant.h"
#include "SerialDeviceLine.h"
#include "ShutdownSignals.h"
#include "TcpEndpoint.h"
#include "UdpEndpoint.h"

namespace sim {

// Members are built in declaration order, not list order, and each member here takes only members
// declared before it, so no reference points to an unbuilt object.
Simulator::Simulator(const SimOptions& options, QObject* parent)
    : QObject(parent), m_options(options), m_plant(MakeRunningPlant()), m_history(GeneratedHistoryLogs()),
      m_historyFunction(m_history), m_dryContactWrites(m_plant), m_commands(m_plant),
      m_responder(m_plant, [this] { return m_clock.now(); }), m_handler(m_responder, m_faults, m_log),
      m_udpResponder(m_plant, &m_history.alarm, [this] { return m_clock.now(); }),
      m_interpreter(m_faults, m_plant, m_historyFunction, &m_firmware) {
    m_responder.setControllerClock(&m_clock);
    m_responder.setHistory(&m_historyFunction);
    m_responder.setIpSettingsWrite(&m_ipSettingsWrite);
    m_interpreter.setIpSettingsWrite(&m_ipSettingsWrite);
    m_responder.setDryContactWrites(&m_dryContactWrites);
    m_interpreter.setDryContactWrites(&m_dryContactWrites);
    m_responder.setCommands(&m_commands);
    // A controller that restarts drops its TCP connections; the consoles connect again.
    m_commands.setResetHandler([this] {
        // m_tcp is null when there is no TCP side or before start has opened it.
        if (m_tcp)
            m_tcp->dropClientsAfterReplies();
    });
    // Each fault option is copied into the plan, including the defaults of zero, one piece and no
    // CRC fault.
    m_faults.dropNextReplies(options.dropReplies);
    m_faults.setDelayMs(options.delayMs);
    m_faults.setPieces(options.pieces);
    m_faults.duplicateNextReplies(options.duplicateReplies);
    if (options.corruptCrc)
        m_faults.corruptNextRtuCrc();
}

Simulator::~Simulator() = default;

bool Simulator::start(QString* error) {
    m_signals = std::make_unique<ShutdownSignals>();
    if (!m_signals->install(error))
        return false;
    connect(m_signals.get(), &ShutdownSignals::shutdownRequested, this, &Simulator::quitRequested);

    // A failed log open returns before any link exists, so there is nothing to close.
    if (!m_options.logPath.isEmpty() && !m_log.open(m_options.logPath, error))
        return false;
    std::unique_ptr<SerialLine> serialLine;
    // --rtu is tried first, but ParseSimOptions already refuses both options together.
    if (!m_options.rtuPath.isEmpty())
        serialLine = std::make_unique<PseudoTerminalLine>(m_options.rtuPath);
    else if (!m_options.rtuDevicePath.isEmpty())
        serialLine = std::make_unique<SerialDeviceLine>(m_options.rtuDevicePath);
    if (serialLine) {
        m_rtu = std::make_unique<RtuEndpoint>(std::move(serialLine), m_handler, m_log);
        if (!m_rtu->open(error)) {
            // Links opened before the failing one are closed, so a failed start leaves no listener
            // behind.
            closeLinks();
            return false;
        }
    }
    if (m_options.tcp) {
        m_tcp = std::make_unique<TcpEndpoint>(m_options.tcp->address, m_options.tcp->port, m_handler, m_log);
        if (!m_tcp->listen(error)) {
            closeLinks();
            return false;
        }
    }
    if (m_options.udp) {
        m_udp = std::make_unique<UdpEndpoint>(m_options.udp->address, m_options.udp->port, m_udpResponder,
                                              m_faults, m_log, &m_firmware);
        if (!m_udp->bind(error)) {
            closeLinks();
            return false;
        }
    }

    // The control channel starts only after every link opened, so a failed start never reads
    // standard input.
    m_control = std::make_unique<ControlChannel>(m_interpreter);
    connect(m_control.get(), &ControlChannel::quitRequested, this, &Simulator::quitRequested);
    m_control->start();
    return true;
}

QStringList Simulator::endpointDescriptions() const {
    QStringList lines;
    if (m_rtu)
        lines << m_rtu->description();
    if (m_tcp)
        lines << m_tcp->description();
    if (m_udp)
        lines << m_udp->description();
    return lines;
}

void Simulator::closeLinks() {
    // Closed in the reverse of the order start opened them.
    m_udp.reset();
    m_tcp.reset();
    m_rtu.reset();
}

} // namespace sim
