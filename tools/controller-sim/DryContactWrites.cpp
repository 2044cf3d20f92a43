/*
 * Checks and stores one dry contact write. The record's shape is checked before its contact
 * number, so a malformed record gets IllegalValue even when its contact is also wrong. A pending
 * refusal is then used up. Only an accepted write changes the plant's record and register 39.
 */
#include "DryContactWrites.h"

#include "ModbusResponder.h"

namespace sim {

namespace {

constexpr int SelectorSize = 2; // group, sub-operation
constexpr int HeadSize = 4;     // contact number, use, contact type, NameLen
constexpr int DryContactRegister = 39;
constexpr int UseShift = 8;

bool IsOneOrTwo(quint8 byte) {
    return byte == 1 || byte == 2;
}

} // namespace

DryContactWrites::Answer DryContactWrites::answer(const QByteArray& data) {
    const QByteArray record = data.mid(SelectorSize);
    if (record.size() < HeadSize)
        return quint8(ModbusResponder::IllegalValue);
    const int contact = quint8(record[0]);
    const quint8 use = quint8(record[1]);
    const int nameLength = quint8(record[3]);
    // MapCount sits right after the name, e.g. NameLen 3 puts it at 7, and MapCount 2 then needs a
    // record of exactly 7 + 1 + 2 * 2 = 12 bytes.
    const int mapCountAt = HeadSize + nameLength;
    if (record.size() <= mapCountAt)
        return quint8(ModbusResponder::IllegalValue);
    const int mapCount = quint8(record[mapCountAt]);
    if (record.size() != mapCountAt + 1 + 2 * mapCount || !IsOneOrTwo(use) || !IsOneOrTwo(quint8(record[2])))
        return quint8(ModbusResponder::IllegalValue);
    if (contact < 1 || contact > PlantImage::DryContactCount)
        return quint8(ModbusResponder::IllegalAddress);

    QByteArray reply = data.left(SelectorSize);
    reply.append(char(contact));
    if (m_refusalsLeft > 0) {
        --m_refusalsLeft;
        return reply.append(char(Refused));
    }
    m_plant.setDryContactRecord(contact, record);
    // Contact 1 is bit 8 and contact 3 is bit 10; other bits of the register are kept.
    const quint16 useBit = quint16(1 << (UseShift + contact - 1));
    const quint16 state = m_plant.value(DryContactRegister);
    m_plant.setValue(DryContactRegister, use == 1 ? state | useBit : state & ~useBit);
    return reply.append(char(Stored));
}

} // namespace sim
