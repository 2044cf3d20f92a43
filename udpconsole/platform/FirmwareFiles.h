#pragma once

#include "udpconsole/core/FirmwareFile.h"

// The operator's firmware file: chosen in a file dialog ("*.hex"), read from the disk.
namespace qvn::udp {

class OperatorFirmwareFiles : public FirmwareFileSource {
public:
    std::optional<QString> choose() override;
    Read read(const QString& path, qint64 maxBytes) override;
};

} // namespace qvn::udp
