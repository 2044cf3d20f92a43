/*
 * Applies the payloads of setting frames to the plant image. Each function first checks the
 * payload's exact size; for the ACL frame it also checks the text fields the change masks select.
 * On a failed check it returns false with the plant untouched; otherwise it writes registers or
 * the IP settings record and returns true. The ACL frame carries two hexadecimal digit characters
 * as change masks, and these choose which of the enable flag, each address range and the device ID
 * are written.
 */
#include "SettingFrames.h"

#include "CommandRegisters.h"
#include "WordAt.h"

#include "console/core/RegisterMap.h"
#include "shared/controller/UdpPlaces.h"

#include <QRegularExpression>

namespace sim {

namespace {

namespace reg = qvn::reg;
namespace netreg = qvn::netreg;

constexpr int MacSize = 6; // the IP settings record starts with the MAC address
// The payload replaces the 12 bytes after the MAC; in the running plant's record these are the
// address, subnet mask and gateway.
constexpr int NetAddressBlockSize = 12;
constexpr int AlarmGroupCount = 5;

// The ACL frame's parts and where they lie.
constexpr int AclPayloadSize = 53;
// Layout of the 53-byte ACL payload: mask digits at 0-1, enable digit at 2, ranges from byte 3 at
// 8 bytes each (with five ranges 3 + 5 × 8 = 43), and the 10-character device ID at 43-52.
constexpr int AclEnableAt = 2;
constexpr int AclRangesAt = 3;
constexpr int AclRangeSize = 8;
constexpr int AclDeviceIdAt = 43;
constexpr int DeviceIdDigits = 10;

// The two ACL masks as one: mask 1 in bits 0-3, mask 2 in bits 4-6.
constexpr int AclEnableChange = 0x01;
// Ranges 1-3 are bits 1-3 of mask 1. Ranges 4-5 and the device ID are bits 0-2 of mask 2, which is
// why mask 2 may not exceed 7.
constexpr int AclRangeChanges[netreg::AclRangeCount] = {0x02, 0x04, 0x08, 0x10, 0x20};
constexpr int AclDeviceIdChange = 0x40;

// A 16-bit item mask, then one word per item whether or not the item is selected.
constexpr int OperatingPayloadSize = 2 + 2 * qvn::OperateItemCount;

// The value of one hexadecimal digit character, or -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool IsDeviceId(const QByteArray& text) {
    // Exactly ten hexadecimal digits, no more and no fewer; the expression is built once and
    // reused.
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{%1}$").arg(DeviceIdDigits));
    return hexDigits.match(QString::fromLatin1(text)).hasMatch();
}

void ApplyDeviceId(const QByteArray& text, PlantImage& plant) {
    // Ten digits give five bytes. Byte 0 fills the low byte of the first register, and the pairs
    // 1-2 and 3-4 fill the next two registers.
    const QByteArray bcd = QByteArray::fromHex(text);
    // The first register's high byte is not part of the ID.
    plant.setValue(netreg::DeviceId1.number,
                   (plant.value(netreg::DeviceId1.number) & 0xFF00) | quint8(bcd[0]));
    plant.setValue(netreg::DeviceId23.number, quint16(WordAt(bcd, 1)));
    plant.setValue(netreg::DeviceId45.number, quint16(WordAt(bcd, 3)));
}

} // namespace

bool ApplyIpSettings(const QByteArray& payload, PlantImage& plant) {
    if (payload.size() != NetAddressBlockSize)
        return false;
    QByteArray record = plant.ipSettingsRecord();
    // A shorter record is padded with zeros so the payload still lands at offset 6; an empty
    // record becomes six zero MAC bytes followed by the payload.
    if (record.size() < MacSize + NetAddressBlockSize)
        record.resize(MacSize + NetAddressBlockSize, '\0');
    record.replace(MacSize, NetAddressBlockSize, payload);
    plant.setIpSettingsRecord(record);
    return true;
}

bool ApplyAclSettings(const QByteArray& payload, PlantImage& plant) {
    if (payload.size() != AclPayloadSize)
        return false;
    // For example mask digits '3' and '4' give changes 0x43: the enable flag, range 1 and the
    // device ID.
    const int mask1 = HexDigit(payload[0]);
    const int mask2 = HexDigit(payload[1]);
    if (mask1 < 0 || mask2 < 0 || mask2 > 7)
        return false;
    const int changes = mask1 | mask2 << 4;
    // The enable field is one ASCII digit, stored as its value 0-9. Like the device ID, it is
    // checked only when its change bit is set, so an unselected field may hold anything.
    const char enable = payload[AclEnableAt];
    const QByteArray deviceId = payload.mid(AclDeviceIdAt, DeviceIdDigits);
    if ((changes & AclEnableChange) && (enable < '0' || enable > '9'))
        return false;
    if ((changes & AclDeviceIdChange) && !IsDeviceId(deviceId))
        return false;

    // Writing starts only after every check has passed, so a refused payload changes nothing.
    if (changes & AclEnableChange)
        plant.setValue(netreg::AclEnable.number, quint16(enable - '0'));
    for (int range = 0; range < netreg::AclRangeCount; ++range) {
        if (!(changes & AclRangeChanges[range]))
            continue;
        // Range index 1 (the second range) reads bytes 11-18 as RegistersPerRange words.
        const int at = AclRangesAt + range * AclRangeSize;
        for (int i = 0; i < netreg::RegistersPerRange; ++i)
            plant.setValue(netreg::AclRangeFirst + range * netreg::RegistersPerRange + i,
                           quint16(WordAt(payload, at + 2 * i)));
    }
    if (changes & AclDeviceIdChange)
        ApplyDeviceId(deviceId, plant);
    return true;
}

bool ApplyAlarmMasks(const QByteArray& payload, PlantImage& plant) {
    if (payload.size() != 2 * AlarmGroupCount)
        return false;
    // Five words go to five consecutive registers starting at AcAlarmMask, in group order AC, DC,
    // BATT, ENV, RECT.
    for (int group = 0; group < AlarmGroupCount; ++group)
        plant.setValue(reg::AcAlarmMask.number + group, quint16(WordAt(payload, 2 * group)));
    return true;
}

bool ApplyOperatingSettings(const QByteArray& payload, PlantImage& plant) {
    if (payload.size() != OperatingPayloadSize)
        return false;
    // Bit i selects item i, and words of unselected items are skipped: a mask of 0x0005 writes
    // items 0 and 2 only.
    const int mask = WordAt(payload, 0);
    for (int item = 0; item < qvn::OperateItemCount; ++item) {
        if (mask & (1 << item))
            WriteRegister(plant, qvn::OperateItemRegisters[size_t(item)].number,
                          quint16(WordAt(payload, 2 + 2 * item)));
    }
    return true;
}

} // namespace sim
