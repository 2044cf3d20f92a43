#include "FirmwareFiles.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

namespace qvn::udp {

std::optional<QString> OperatorFirmwareFiles::choose() {
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                                      QStringLiteral("*.hex (*.hex)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

FirmwareFileSource::Read OperatorFirmwareFiles::read(const QString& path, qint64 maxBytes) {
    Read result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    // A file too large to send is refused before it is read into memory.
    if (file.size() > maxBytes) {
        result.status = Read::Status::TooLarge;
        return result;
    }
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Read{};
    result.status = Read::Status::Ok;
    return result;
}

} // namespace qvn::udp
