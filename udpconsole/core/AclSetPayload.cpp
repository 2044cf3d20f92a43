#include "AclSetPayload.h"

#include "shared/text/ValueConversion.h"

namespace qvn::udp {

namespace {

// The change bits of the two mask digits.
constexpr int Mask1AclEnable = 0x1;
constexpr int Mask1Ranges[3] = {0x2, 0x4, 0x8}; // ranges 1 to 3
constexpr int Mask2Ranges[2] = {0x1, 0x2};      // ranges 4 and 5
constexpr int Mask2DeviceId = 0x4;

char HexDigit(int value) {
    return "0123456789ABCDEF"[value & 0xF];
}

QByteArray DeviceIdBytes(const AclSetParts& parts) {
    const QString& text = parts.DeviceId;
    // A ticked ID is what the operator typed and must be what the controller can store; a kept
    // one is the status page's text, repeated for a part the masks leave out.
    const bool fits = parts.deviceIdTicked ? IsDeviceIdText(text) : text.size() == DeviceIdLength;
    if (!fits)
        throw ConversionError(("'" + text + "' is not a device ID of ten digits").toStdString());
    return text.toLatin1();
}

} // namespace

bool AnyTicked(const AclSetParts& parts) {
    bool any = parts.aclEnableTicked || parts.deviceIdTicked;
    for (bool ticked : parts.rangeTicked)
        any = any || ticked;
    return any;
}

QByteArray ACLSetPayload(const AclSetParts& parts) {
    if (parts.AclEnable < 0)
        throw ConversionError("ACL 사용 / 미사용 is not chosen");
    int mask1 = parts.aclEnableTicked ? Mask1AclEnable : 0;
    int mask2 = parts.deviceIdTicked ? Mask2DeviceId : 0;
    for (int n = 0; n < 3; ++n)
        if (parts.rangeTicked[size_t(n)])
            mask1 |= Mask1Ranges[n];
    for (int n = 3; n < AclRangeCount; ++n)
        if (parts.rangeTicked[size_t(n)])
            mask2 |= Mask2Ranges[n - 3];

    QByteArray payload;
    payload.append(HexDigit(mask1)).append(HexDigit(mask2));
    payload.append(parts.AclEnable != 0 ? '1' : '0');
    for (int n = 0; n < AclRangeCount; ++n)
        payload += OctetBytes(parts.starts[size_t(n)]) + OctetBytes(parts.ends[size_t(n)]);
    payload += DeviceIdBytes(parts);
    return payload;
}

} // namespace qvn::udp
