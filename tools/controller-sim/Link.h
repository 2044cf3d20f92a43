#pragma once

namespace sim {

// The two ways a console reaches the controller. Replies are framed, logged and faulted per link.
enum class Link { Rtu, Tcp };

inline const char* LinkName(Link link) {
    return link == Link::Rtu ? "rtu" : "tcp";
}

} // namespace sim
