#include "NetworkView.h"

#include "RegisterMap.h"
#include "shared/controller/LinkTexts.h"

namespace qvn {

namespace {

// An address held in two registers, first octet in the high byte of the first. Eighteen of
// them with every network block: one pass over the pattern, not four.
QString dotted(int first, int second) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(QString::number(first / 256), QString::number(first % 256), QString::number(second / 256),
             QString::number(second % 256));
}

QString twoHexDigits(int byte) {
    return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

NetworkView DecodeNetBlock(const NetRegisterImage& r) {
    NetworkView view;
    view.EthSpeed = EthernetSpeedText(r[size_t(netreg::Index(netreg::EthernetSpeed))]);

    const int id1 = r[size_t(netreg::Index(netreg::DeviceId1))];
    const int id23 = r[size_t(netreg::Index(netreg::DeviceId23))];
    const int id45 = r[size_t(netreg::Index(netreg::DeviceId45))];
    // The high byte of the first ID register is not part of the ID.
    view.DeviceId = twoHexDigits(id1) + twoHexDigits(id23 >> 8) + twoHexDigits(id23) +
                    twoHexDigits(id45 >> 8) + twoHexDigits(id45);

    view.AclEnable =
        r[size_t(netreg::Index(netreg::AclEnable))] != 0 ? QStringLiteral("사용") : QStringLiteral("미사용");

    // Range n (1-5) starts at index 4n + 2; default range n (1-4) at 4n + 22.
    for (int n = 1; n <= netreg::AclRangeCount; ++n) {
        const size_t k = size_t(4 * n + 2);
        view.AclRangeTexts[size_t(n - 1)] = dotted(r[k], r[k + 1]);
        view.AclRangeTexts[size_t(n - 1 + netreg::AclRangeCount)] = dotted(r[k + 2], r[k + 3]);
    }
    for (int n = 1; n <= netreg::DefaultAclRangeCount; ++n) {
        const size_t k = size_t(4 * n + 22);
        view.DefaultRanges[size_t(n - 1)] = {dotted(r[k], r[k + 1]), dotted(r[k + 2], r[k + 3])};
    }

    view.TcpFlag =
        r[size_t(netreg::Index(netreg::TcpConnected))] != 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
    view.TcpResetCount = QString::number(r[size_t(netreg::Index(netreg::TcpResetCount))]);
    view.WatchdogCount = QString::number(r[size_t(netreg::Index(netreg::WatchdogCount))]);
    return view;
}

} // namespace qvn
