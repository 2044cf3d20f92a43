#include "ControllerRecords.h"

#include "shared/text/NumberFormat.h"

#include <algorithm>

namespace qvn {

namespace {

// QByteArray holds signed chars; the records are bytes 0-255.
int ByteAt(const QByteArray& data, int index) {
    return quint8(data.at(index));
}

// Controller identity entries filled by a write frame.
constexpr int HardwareVersionEntry = 4;
constexpr int UnusedEntries = 3; // 5-7, written as zeros
constexpr int ManufactureYearEntry = 8;
constexpr int DateFields = 3; // year, month, day
constexpr int SerialEntry = 11;
constexpr int SerialBytes = 4; // first part, then three bytes of the second part

// Offsets in the Ethernet settings record.
constexpr int MacBytes = 6;
constexpr int IpBytes = 4;
constexpr int ManagerCount = 5;

} // namespace

bool ParseControllerInfo(const QByteArray& data, ControllerInfoRecord& info) {
    if (data.size() < ControllerInfoSize)
        return false;
    for (int i = 0; i < ControllerInfoSize; ++i)
        info[i] = ByteAt(data, i);
    return true;
}

bool ParseSentControllerInfo(const QByteArray& data, int dateBytes, ControllerInfoRecord& info) {
    constexpr int fixedBytes = 1 + UnusedEntries + SerialBytes;
    if (data.size() < fixedBytes)
        return false;
    const int present = std::min(std::clamp(dateBytes, 0, DateFields), int(data.size()) - fixedBytes);

    info[HardwareVersionEntry] = ByteAt(data, 0);
    for (int i = 1; i <= UnusedEntries; ++i)
        info[HardwareVersionEntry + i] = ByteAt(data, i);

    // Everything after the zeros is read back from the end: the serial number is last and the
    // date bytes present are the last of year, month, day.
    const int serialStart = int(data.size()) - SerialBytes;
    const int dateStart = serialStart - present;
    const int firstDateEntry = ManufactureYearEntry + DateFields - present;
    for (int i = 0; i < present; ++i)
        info[firstDateEntry + i] = ByteAt(data, dateStart + i);
    for (int i = 0; i < SerialBytes; ++i)
        info[SerialEntry + i] = ByteAt(data, serialStart + i);
    return true;
}

QByteArray BytesToIp(const QByteArray& four) {
    QByteArray text;
    for (int i = 0; i < four.size(); ++i) {
        if (i > 0)
            text += '.';
        text += IntToDigits(ByteAt(four, i), 2);
    }
    return text;
}

QByteArray BytesToMac(const QByteArray& six) {
    return six.toHex('.').toUpper();
}

QByteArray SnmpAccessText(int access) {
    QByteArray text;
    if (access & 0x01)
        text += "Get ";
    if (access & 0x02)
        text += "Set ";
    if (access & 0x04)
        text += "Trap ";
    return text;
}

bool ParseIPSetRecord(const QByteArray& data, IPSetTexts& texts) {
    if (data.size() < IPSetRecordSize)
        return false;
    int at = 0;
    auto take = [&](int n) {
        const QByteArray part = data.mid(at, n);
        at += n;
        return part;
    };
    IPSetTexts parsed;
    parsed.MacText = BytesToMac(take(MacBytes));
    parsed.IpText = BytesToIp(take(IpBytes));
    parsed.SubnetText = BytesToIp(take(IpBytes));
    parsed.GatewayText = BytesToIp(take(IpBytes));
    for (int n = 0; n < ManagerCount; ++n) {
        parsed.ManagerIpText[n] = BytesToIp(take(IpBytes));
        parsed.ManagerAccessText[n] = SnmpAccessText(ByteAt(take(1), 0));
    }
    texts = parsed;
    return true;
}

int ParseDryContact(const QByteArray& data, DryContactTables& tables) {
    constexpr int headerBytes = 4; // contact number, use, contact type, NameLen
    if (data.size() < headerBytes)
        return 0;
    const int contact = ByteAt(data, 0);
    const int nameLen = ByteAt(data, 3);
    if (contact < 1 || contact > DryContactSlots || nameLen > DryContactNameMax)
        return 0;
    const int mapCountAt = headerBytes + nameLen;
    if (data.size() <= mapCountAt)
        return 0;
    const int mapCount = ByteAt(data, mapCountAt);
    // MapCount is one byte, so every count the record can claim fits the map row.
    static_assert(255 <= DryContactMapMax);
    if (data.size() < mapCountAt + 1 + 2 * mapCount)
        return 0;

    auto& row = tables.table[contact - 1];
    // use, contact type, NameLen, the name bytes and MapCount lie in a row in the record.
    for (int i = 0; i < headerBytes + nameLen; ++i)
        row[i] = ByteAt(data, 1 + i);

    auto& map = tables.map[contact - 1];
    map[0] = mapCount;
    // The group codes, then the alarm indexes, directly follow MapCount.
    for (int i = 1; i <= 2 * mapCount; ++i)
        map[i] = ByteAt(data, mapCountAt + i);
    return contact;
}

} // namespace qvn
