/*
 * Handles writes of the Ethernet settings record: it checks the size, then either uses up one
 * pending refusal or stores the record in the plant image.
 */
#include "IpSettingsWrite.h"

#include "PlantImage.h"

namespace sim {

namespace {
constexpr quint8 IllegalValue = 0x03;
} // namespace

IpSettingsWrite::Answer IpSettingsWrite::answer(const QByteArray& data) {
    // The data is the sub-operation byte plus the 43-byte record, so exactly 44 bytes.
    if (data.size() != 1 + RecordSize)
        return IllegalValue;
    QByteArray reply(1, char(SubOperation));
    if (m_refusalsLeft > 0) {
        --m_refusalsLeft;
        return reply.append(char(Refused));
    }
    m_plant.setIpSettingsRecord(data.mid(1));
    return reply.append(char(Stored));
}

} // namespace sim
