/*
 * Turns the controller's Ethernet speed code and link status words into the texts both consoles
 * show.
 */
#include "LinkTexts.h"

namespace qvn {

QString EthernetSpeedText(int code) {
    switch (code) {
    case 0:
        return QStringLiteral("Auto");
    case 1:
        return QStringLiteral("10M");
    case 2:
        return QStringLiteral("100M");
    case 3:
        return QStringLiteral("1G");
    default:
        return {};
    }
}

QString LinkStatusText(int status, int counters) {
    // Without bit 4, every other status bit is ignored.
    if ((status & 0x10) == 0)
        return QStringLiteral(" Link Down");
    QString link = QStringLiteral(" Link Up : ");
    link += (status & 0x08) ? QStringLiteral("Full-Duplex ") : QStringLiteral("Half-Duplex ");
    if (status & 0x04)
        link += QStringLiteral("1G");
    else if (status & 0x02)
        link += QStringLiteral("100M");
    else if (status & 0x01)
        link += QStringLiteral("10M");
    // Counters 0x0305 read as RX 3, TX 5; masking to 16 bits keeps higher bits out of the received
    // count.
    if (status & 0x20)
        link += QStringLiteral(", TCP (RX:%1,TX:%2)").arg((counters & 0xFFFF) / 256).arg(counters % 256);
    return link;
}

} // namespace qvn
