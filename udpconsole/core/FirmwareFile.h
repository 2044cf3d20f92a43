#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// The firmware file the operator picks: its naming rule, the length and checksum line the
// dialog shows, and the load that checks both the name and the size.
namespace qvn::udp {

// Where the firmware comes from: the operator's choice of a file and its bytes. The dialog uses
// a file dialog and the disk; tests feed names and bytes.
class FirmwareFileSource {
public:
    struct Read {
        enum class Status { Ok, Failed, TooLarge };
        Status status = Status::Failed;
        QByteArray bytes;
    };

    virtual ~FirmwareFileSource() = default;
    // The path chosen, nothing when the operator cancels.
    virtual std::optional<QString> choose() = 0;
    // The whole file; TooLarge without reading it when it holds more than maxBytes.
    virtual Read read(const QString& path, qint64 maxBytes) = 0;
};

// The naming rule on a file's own name (never its folders): the first ".HEX", or when there is
// none the first ".hex" (no other letter case), whose three characters in front are the digits
// 0 to 9, the version ("100" for 1.00); whatever stands before the version, if anything, is its
// prefix, and the name may go on after the extension. "ABC123.hex", "V100.hex", "100.hex" and
// "QVN100.hex.bak" pass; "ABC12X.hex", "10.hex", "V-10.hex" and "V+10.hex" do not.
bool FollowsFirmwareNameRule(const QString& fileName);

// The sum of all bytes, unsigned, modulo 65536.
quint16 FirmwareChecksum(const QByteArray& bytes);

// "Length : " + length + " Byte /  Check Sum : 0x" + four upper-case hex digits + "h".
QString FirmwareLengthLine(const QByteArray& bytes);

// The message for a file that fails to open or read, or breaks the naming rule.
QString FirmwareNameRuleMessage();
// The message for a file of more blocks than the block words can number.
QString FirmwareTooLargeMessage();
// The message for "update" with no bytes to send (nothing chosen, a refused or an empty file).
QString FirmwareNothingLoadedMessage();

// The outcome of "파일 열기".
struct FirmwareLoad {
    enum class Outcome { Cancelled, Loaded, Refused };
    Outcome outcome = Outcome::Cancelled;
    QByteArray bytes; // the file as read, when loaded
    QString message;  // why it was refused
};

// Asks source for a file and reads it: the naming rule on its own name, then at most
// MaxFirmwareBytes.
FirmwareLoad LoadFirmwareFile(FirmwareFileSource& source);

} // namespace qvn::udp
