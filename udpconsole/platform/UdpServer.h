#pragma once

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

namespace qvn::udp {

// The UDP console's one socket: bound to one of the PC's own addresses (or to all of them), it
// sends every frame and receives every reply. It never binds by itself: a send on an unbound
// socket is refused (QUdpSocket would quietly bind an ephemeral port), and so is a destination
// that is not a dotted-decimal IPv4 address (no name look-ups). Every address, local or remote,
// is read by ParseIPv4, so "010" is ten wherever the operator types it.
class UdpServer : public QObject {
    Q_OBJECT
public:
    // Datagrams handled in one pass before the event loop gets its turn back: a flood must not
    // freeze the window nor hold up Timer1.
    static constexpr int DatagramsPerPass = 32;

    explicit UdpServer(QObject* parent = nullptr);

    // Binds to address:port. An empty address binds to every local address (the caller's
    // source check decides which datagrams count); any other text must be a dotted-decimal
    // IPv4 address.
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
