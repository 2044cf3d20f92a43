#pragma once

#include <QString>

// The controller's Ethernet state as both consoles show it.
namespace qvn {

// "Auto", "10M", "100M", "1G" for the speed codes 0-3; empty for any other code.
QString EthernetSpeedText(int code);

// The status-bar text of the link status word (bit 4 up, bit 3 full duplex, bits 2/1/0 1G/100M/10M,
// bit 5 a TCP connection present) and the TCP counters word (high byte received, low byte sent).
QString LinkStatusText(int status, int counters);

} // namespace qvn
