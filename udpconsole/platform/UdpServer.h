#pragma once

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

namespace qvn::udp {

// The UDP console's one socket: bound to one of the PC's own addresses, it sends every frame
// and receives every reply. It never binds by itself: a send on an unbound socket is refused
// (QUdpSocket would quietly bind an ephemeral port), and so is a destination that is not a
// valid IPv4 address (no name look-ups).
class UdpServer : public QObject {
    Q_OBJECT
public:
    explicit UdpServer(QObject* parent = nullptr);

    // Binds to address:port; an address that is not a valid IPv4 address is refused (a
    // wildcard bind would clash with every specific binding of the port).
    bool bindTo(const QString& address, quint16 port);
    void close();
    bool isBound() const;
    QString errorString() const { return lastError; }

    // One datagram to host:port. False (and errorString()) when not sent.
    bool send(const QByteArray& frame, const QString& host, quint16 port);

signals:
    void datagramReceived(const QHostAddress& from, quint16 fromPort, const QByteArray& datagram);

private:
    void drain();

    QUdpSocket socket;
    QString lastError;
};

} // namespace qvn::udp
