/*
 * Turns dotted IPv4 text into one 32-bit number, so the receive dispatch can match a sender's
 * address against edtHostIP by value.
 */
#include "UdpAddress.h"

#include <QStringList>

namespace qvn::udp {

std::optional<quint32> ParseIPv4(const QString& text) {
    QString address = text.trimmed();
    const QString mapped = QStringLiteral("::ffff:");
    // The socket can report an IPv4 sender in IPv4-mapped IPv6 form; stripping the prefix makes
    // both forms parse alike.
    if (address.startsWith(mapped, Qt::CaseInsensitive))
        address.remove(0, mapped.size());
    const QStringList parts = address.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    quint32 value = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        const uint number = part.toUInt();
        if (number > 255)
            return std::nullopt;
        value = (value << 8) | number;
    }
    return value;
}

bool SameIPv4(const QString& a, const QString& b) {
    const std::optional<quint32> first = ParseIPv4(a);
    // first must hold a value, so two texts that both fail to parse do not match.
    return first && first == ParseIPv4(b);
}

} // namespace qvn::udp
