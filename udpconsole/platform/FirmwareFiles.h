#pragma once

#include "udpconsole/core/FirmwareFile.h"

// The operator's firmware file: chosen in a file dialog ("*.hex"), read from the disk. Only a
// regular file is read (a link to one is followed), and never more than the limit and one byte:
// a device, a FIFO or a folder under a firmware name fails like a file that does not open.
namespace qvn::udp {

class OperatorFirmwareFiles : public FirmwareFileSource {
public:
    std::optional<QString> choose() override;
    Read read(const QString& path, qint64 maxBytes) override;
};

} // namespace qvn::udp
