#pragma once

#include <QByteArray>
#include <variant>

namespace sim {

class PlantImage;

// The controller's function 0x47 sub-operation 2: the console writes the whole 43-byte Ethernet
// settings record (data 02 and the record). The controller stores it, so the next read
// (sub-operation 1) returns it, and answers 02 and a result byte: 1 stored, 2 refused. A test
// can ask for refusals; a refused record leaves the stored one as it was.
class IpSettingsWrite {
public:
    // The reply data (02 and the result), or a Modbus exception code.
    using Answer = std::variant<QByteArray, quint8>;

    static constexpr quint8 SubOperation = 0x02;
    static constexpr int RecordSize = 43;
    enum Result : quint8 { Stored = 1, Refused = 2 };

    explicit IpSettingsWrite(PlantImage& plant) : m_plant(plant) {}

    // data: the request's data from the sub-operation byte on.
    Answer answer(const QByteArray& data);

    // The next count writes are refused.
    void refuseNextWrites(int count) { m_refusalsLeft = count; }

private:
    PlantImage& m_plant;
    int m_refusalsLeft = 0;
};

} // namespace sim
