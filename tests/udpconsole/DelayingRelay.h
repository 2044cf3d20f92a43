#pragma once

#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QRandomGenerator>
#include <QUdpSocket>

// A link between the UDP console and the simulator that holds each datagram, each way, for a time
// drawn anew between minMs and maxMs, so that datagrams overtake one another as on a WAN. Both of
// its sockets are on the test's own loopback address: the console sends to port(), the relay
// passes it on to the simulator from a port of its own and the answers back from port(), so the
// console sees them come from the controller's address. Its random numbers are seeded, so that a
// run can be repeated.
namespace qvn::test {

class DelayingRelay : public QObject {
public:
    struct Delays {
        int minMs;
        int maxMs;
    };

    DelayingRelay(const QHostAddress& address, quint16 simPort, Delays delays, quint32 seed);

    // False when a socket could not be bound.
    bool bound() const {
        return towardConsole.state() == QAbstractSocket::BoundState &&
               towardSim.state() == QAbstractSocket::BoundState;
    }
    // Where the console sends: its "controller port".
    quint16 port() const { return towardConsole.localPort(); }

    // The record requests the console sent, by record number: how many times each went out.
    const QMap<int, int>& recordRequests() const { return asked; }

private:
    void fromConsole();
    void fromSim();
    void passOn(QUdpSocket& socket, const QByteArray& datagram, const QHostAddress& to, quint16 port);

    QHostAddress address;
    quint16 simPort;
    Delays delays;
    QRandomGenerator random;
    QUdpSocket towardConsole;
    QUdpSocket towardSim;
    quint16 consolePort = 0;
    QMap<int, int> asked;
};

} // namespace qvn::test
