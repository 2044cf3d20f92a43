#pragma once

#include <QString>

#include <optional>

// IPv4 addresses as the operator types them and as the socket reports them, compared by value.
namespace qvn::udp {

// A dotted-decimal IPv4 address; blanks around it and an IPv4-mapped IPv6 prefix ("::ffff:")
// are allowed, leading zeros of a part are decimal. Anything else gives nothing.
std::optional<quint32> ParseIPv4(const QString& text);

// Both texts name the same IPv4 address; a text that is no address matches nothing.
bool SameIPv4(const QString& a, const QString& b);

} // namespace qvn::udp
