/*
 * Adapts a file dialog and disk reads to FirmwareFileSource: choose lets the operator pick a .hex
 * file, and read maps ReadRegularFile's outcome onto Ok, TooLarge or Failed.
 */
#include "FirmwareFiles.h"

#include "shared/platform/RegularFile.h"

#include <QApplication>
#include <QFileDialog>

namespace qvn::udp {

std::optional<QString> OperatorFirmwareFiles::choose() {
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                                      QStringLiteral("*.hex (*.hex)"));
    // A cancelled dialog gives an empty path, which is reported as no choice.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

FirmwareFileSource::Read OperatorFirmwareFiles::read(const QString& path, qint64 maxBytes) {
    // Anything but a regular file within the bound fails like a file that does not open.
    RegularFileRead file = ReadRegularFile(path, maxBytes);
    Read result;
    switch (file.status) {
    case RegularFileRead::Status::Ok:
        result.status = Read::Status::Ok;
        result.bytes = std::move(file.bytes);
        break;
    case RegularFileRead::Status::TooLarge:
        result.status = Read::Status::TooLarge;
        break;
    // Every other status of the regular-file read, not just a failed open, becomes Failed.
    default:
        result.status = Read::Status::Failed;
        break;
    }
    return result;
}

} // namespace qvn::udp
