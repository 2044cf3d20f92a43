#pragma once

namespace sim {

// The ways a console reaches the controller. Replies are framed, logged and faulted per link.
enum class Link { Rtu, Tcp, Udp };

inline const char* LinkName(Link link) {
    switch (link) {
    case Link::Rtu:
        return "rtu";
    case Link::Tcp:
        return "tcp";
    case Link::Udp:
        return "udp";
    }
    return "?";
}

} // namespace sim
