#include "FirmwareFile.h"

#include "UpdateFrames.h"

#include <QFileInfo>
#include <QStringView>

#include <algorithm>

namespace qvn::udp {

namespace {
constexpr int VersionLength = 3;
} // namespace

bool FollowsFirmwareNameRule(const QString& fileName) {
    qsizetype at = fileName.indexOf(QLatin1String(".HEX"));
    if (at < 0)
        at = fileName.indexOf(QLatin1String(".hex"));
    // The prefix in front of the version may be shorter than three characters, or empty.
    if (at < VersionLength)
        return false;
    // A whole number with no sign: "-10" or "+10" is no version, nor is a blank or any digit
    // other than 0 to 9.
    const QStringView version = QStringView(fileName).mid(at - VersionLength, VersionLength);
    return std::all_of(version.begin(), version.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

quint16 FirmwareChecksum(const QByteArray& bytes) {
    quint16 sum = 0;
    for (const char byte : bytes)
        sum = quint16(sum + quint8(byte));
    return sum;
}

QString FirmwareLengthLine(const QByteArray& bytes) {
    const QString checksum =
        QStringLiteral("%1").arg(FirmwareChecksum(bytes), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("Length : %1 Byte /  Check Sum : 0x%2h").arg(bytes.size()).arg(checksum);
}

QString FirmwareNameRuleMessage() {
    return QStringLiteral(
        " 파일 열기 오류 !!!\r\n\r\n 파일 명명법이 틀립니다.\r\n\r\n 예) WBX100.EXE ( 100 : 버전1.00) ");
}

QString FirmwareTooLargeMessage() {
    return QStringLiteral(" 파일이 너무 큽니다 !!!\r\n\r\n 최대 %1 Byte (%2 블록)")
        .arg(MaxFirmwareBytes)
        .arg(MaxFirmwareBlocks);
}

QString FirmwareNothingLoadedMessage() {
    return QStringLiteral(" 업데이트할 파일이 없습니다 !!!\r\n\r\n 파일을 열고 다시 시작하십시오.");
}

FirmwareLoad LoadFirmwareFile(FirmwareFileSource& source) {
    FirmwareLoad load;
    const std::optional<QString> path = source.choose();
    if (!path)
        return load;
    load.outcome = FirmwareLoad::Outcome::Refused;
    // Only the file's own name counts: a folder called "x.hex" must not pass for it.
    if (!FollowsFirmwareNameRule(QFileInfo(*path).fileName())) {
        load.message = FirmwareNameRuleMessage();
        return load;
    }
    FirmwareFileSource::Read read = source.read(*path, MaxFirmwareBytes);
    switch (read.status) {
    case FirmwareFileSource::Read::Status::Failed:
        load.message = FirmwareNameRuleMessage();
        return load;
    case FirmwareFileSource::Read::Status::TooLarge:
        load.message = FirmwareTooLargeMessage();
        return load;
    case FirmwareFileSource::Read::Status::Ok:
        break;
    }
    if (read.bytes.size() > MaxFirmwareBytes) {
        load.message = FirmwareTooLargeMessage();
        return load;
    }
    load.outcome = FirmwareLoad::Outcome::Loaded;
    load.bytes = std::move(read.bytes);
    return load;
}

} // namespace qvn::udp
