/*
 * Lists the PC's IPv4 addresses as text, with non-loopback ones first.
 */
#include "PcAddresses.h"

#include <QNetworkInterface>

namespace qvn::udp {

QStringList PcIpv4Addresses() {
    QStringList addresses;
    QStringList loopback;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        (address.isLoopback() ? loopback : addresses) << address.toString();
    }
    return addresses + loopback;
}

} // namespace qvn::udp
