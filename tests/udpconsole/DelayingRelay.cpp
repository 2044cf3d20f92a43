/*
 * Relays datagrams between a console and a simulator through two sockets bound to free ports on
 * one address, holding each for a seeded random delay. fromConsole keeps the console's sender port
 * so that fromSim can address replies back to it. It also counts record requests by number. Each
 * forward waits on its own single-shot timer, so datagrams can arrive out of order.
 */
#include "DelayingRelay.h"

#include "udpconsole/core/UdpFrames.h"

#include <QNetworkDatagram>
#include <QTimer>

namespace qvn::test {

namespace {

using namespace qvn::udp;

// A record request: magic, CMD_LOG, sequence number, sub 2, record number (13 bytes).
std::optional<int> RecordAsked(const QByteArray& datagram) {
    // Any other size, code or sub byte means the datagram is not a record request, and it goes
    // uncounted.
    if (datagram.size() != 13 || ReplyCode(datagram) != code::CmdLog ||
        BytesToInt(datagram.mid(10), 1) != LogSubRecord)
        return std::nullopt;
    return BytesToInt(datagram.mid(11), 2);
}

} // namespace

DelayingRelay::DelayingRelay(const QHostAddress& address, quint16 simPort, Delays delays, quint32 seed)
    : address(address), simPort(simPort), delays(delays), random(seed) {
    towardConsole.bind(address, 0);
    towardSim.bind(address, 0);
    connect(&towardConsole, &QUdpSocket::readyRead, this, &DelayingRelay::fromConsole);
    connect(&towardSim, &QUdpSocket::readyRead, this, &DelayingRelay::fromSim);
}

void DelayingRelay::fromConsole() {
    while (towardConsole.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = towardConsole.receiveDatagram();
        // Replies go to the last port the console sent from; until the console sends, this is 0.
        consolePort = quint16(datagram.senderPort());
        if (const std::optional<int> record = RecordAsked(datagram.data()))
            ++asked[*record];
        passOn(towardSim, datagram.data(), address, simPort);
    }
}

void DelayingRelay::fromSim() {
    while (towardSim.hasPendingDatagrams())
        passOn(towardConsole, towardSim.receiveDatagram().data(), address, consolePort);
}

void DelayingRelay::passOn(QUdpSocket& socket, const QByteArray& datagram, const QHostAddress& to,
                           quint16 port) {
    // bounded excludes its upper end, so a range of 10 to 20 gives delays of 10 to 20 ms
    // inclusive.
    const int delayMs = int(random.bounded(delays.minMs, delays.maxMs + 1));
    // The bytes are captured by value because the timer fires after this call returns; with this
    // as context, the timers end with the relay.
    QTimer::singleShot(delayMs, Qt::PreciseTimer, this,
                       [&socket, datagram, to, port] { socket.writeDatagram(datagram, to, port); });
}

} // namespace qvn::test
