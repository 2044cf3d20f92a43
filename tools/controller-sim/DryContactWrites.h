#pragma once

#include "PlantImage.h"

#include <QByteArray>
#include <variant>

namespace sim {

// Function 0x64, group 1, sub-operation 7: the console writes one dry contact. The record
// (contact number, use, contact type, NameLen, name, MapCount, group codes, alarm indexes) is
// stored as the contact's record, so the next read of it returns what was written, and the
// contact's use bit in register 39 (high byte) follows its use byte, as the status page and
// the alarm settings dialog read it there. The acknowledgement carries the contact number and
// a result: 1 stored, 2 refused.
class DryContactWrites {
public:
    enum Result : quint8 { Stored = 1, Refused = 2 };

    explicit DryContactWrites(PlantImage& plant) : m_plant(plant) {}

    // The next count writes are refused and leave their contact as it is.
    void refuseNextWrites(int count) { m_refusalsLeft = count; }

    // data = the request data after its length: group, 07, the record. The reply data (group,
    // 07, contact number, result), or the exception code for a record that does not hold
    // together: a length other than its counts claim, a contact number outside 1 to 5, a use or
    // type byte other than 1 and 2.
    using Answer = std::variant<QByteArray, quint8>;
    Answer answer(const QByteArray& data);

private:
    PlantImage& m_plant;
    int m_refusalsLeft = 0;
};

} // namespace sim
