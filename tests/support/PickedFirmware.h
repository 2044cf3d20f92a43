#pragma once

#include "udpconsole/core/FirmwareFile.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>

// A firmware file handed to the UDP console's firmware dialog as if the operator had picked it,
// and bytes of no pattern to fill one with.
namespace qvn::test {

class PickedFirmware : public udp::FirmwareFileSource {
public:
    explicit PickedFirmware(QByteArray bytes, QString path = QStringLiteral("/firmware/QVN100.hex"))
        : path(std::move(path)), bytes(std::move(bytes)) {}
    std::optional<QString> choose() override { return path; }
    Read read(const QString&, qint64) override { return {Read::Status::Ok, bytes}; }

    QString path;
    QByteArray bytes;
};

// size bytes of a xorshift sequence: no line breaks or records to speak of, the same every run.
inline QByteArray ArbitraryBytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 2463534242u;
    for (char& byte : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        byte = char(x);
    }
    return bytes;
}

} // namespace qvn::test
