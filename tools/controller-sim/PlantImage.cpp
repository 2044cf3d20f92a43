/*
 * Keeps the two register blocks in one flat list, block 0 first and block 1 right after it. It
 * also holds the byte records for the own functions, with dry contacts numbered from 1.
 */
#include "PlantImage.h"

namespace sim {

namespace {
constexpr int Block0Size = PlantImage::Block0Last - PlantImage::Block0First + 1;
constexpr int Block1Size = PlantImage::Block1Last - PlantImage::Block1First + 1;
} // namespace

PlantImage::PlantImage() : m_registers(Block0Size + Block1Size, 0), m_dryContacts(DryContactCount) {}

bool PlantImage::contains(int reg) {
    return (reg >= Block0First && reg <= Block0Last) || (reg >= Block1First && reg <= Block1Last);
}

bool PlantImage::containsRange(int first, int count) {
    // The two blocks are far apart, so a range lies in the image when both of its ends lie in the
    // same block.
    const int last = first + count - 1;
    if (count < 1 || !contains(first) || !contains(last))
        return false;
    // Both ends can lie in the image yet in different blocks: first 100 with last 0x1001 passes
    // both contains checks but fails here.
    return (first <= Block0Last) == (last <= Block0Last);
}

int PlantImage::slotOf(int reg) {
    // Block 0 takes slots 0..127, so register 0x1001 maps to slot 128 and 0x1033 to 178.
    return reg <= Block0Last ? reg - Block0First : Block0Size + reg - Block1First;
}

quint16 PlantImage::value(int reg) const {
    Q_ASSERT(contains(reg));
    return m_registers.at(slotOf(reg));
}

bool PlantImage::setValue(int reg, quint16 value) {
    if (!contains(reg))
        return false;
    m_registers[slotOf(reg)] = value;
    return true;
}

const QByteArray& PlantImage::dryContactRecord(int number) const {
    Q_ASSERT(number >= 1 && number <= DryContactCount);
    return m_dryContacts.at(number - 1);
}

void PlantImage::setDryContactRecord(int number, const QByteArray& record) {
    Q_ASSERT(number >= 1 && number <= DryContactCount);
    m_dryContacts[number - 1] = record;
}

} // namespace sim
