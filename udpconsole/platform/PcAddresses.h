#pragma once

#include <QStringList>

namespace qvn::udp {

// The PC's own IPv4 addresses, dotted: the interfaces' addresses first, loopback last.
QStringList PcIpv4Addresses();

} // namespace qvn::udp
