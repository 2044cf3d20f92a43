/*
 * Builds the alarm name table from four fixed name lists plus numbered rectifier names, and
 * answers lookups by group and position. BuildAlarmNameTable fills each group's slots 0 to
 * AlarmLastIndex and leaves later slots empty; name() bounds-checks before indexing, while
 * AlarmBitName reads the fixed lists directly.
 */
#include "AlarmNames.h"

namespace qvn {

namespace {

struct NamedBit {
    const char* name;
    const char* bitName;
};

// The fixed groups; the rectifier names are numbered at start-up instead.
constexpr std::array<NamedBit, 3> AcBits{{
    {"AC VOLT HIGH", "AC_OV"},
    {"AC VOLT LOW", "AC_UV"},
    {"AC NFB OFF", "AC_NFB_OFF"},
}};
constexpr std::array<NamedBit, 6> DcBits{{
    {"DC VOLT HIGH", "DC_OV"},
    {"DC VOLT LOW", "DC_UV"},
    {"DC OVER CURRENT", "DC_OC"},
    {"DC OVER VOLT PROTECT", "DC_OVP"},
    {"LOAD NFB1 OFF", "LOAD_NFB1_OFF"},
    {"LOAD NFB2 OFF", "LOAD_NFB2_OFF"},
}};
constexpr std::array<NamedBit, 4> BattBits{{
    {"BATT LOW VOLT", "BATT_LOW_VOLT"},
    {"BLVD OPEN", "BLVD_OPEN"},
    {"BATT NFB OPEN", "BATT_NFB_OFF"},
    {"BATT QUALITY LOW", "BATT_QUALITY_LOW"},
}};
constexpr std::array<NamedBit, 4> EnvBits{{
    {"BATT HIGH TEMP1", "BATT1_OT"},
    {"BATT HIGH TEMP2", "BATT2_OT"},
    {"BATT TEMP1 SENSOR", "BATT1_SENSOR"},
    {"BATT TEMP2 SENSOR", "BATT2_SENSOR"},
}};

// Each list must hold exactly one entry per position up to AlarmLastIndex, because
// BuildAlarmNameTable dereferences fixedBit's result without a null check; a list out of step with
// the header fails to compile here.
static_assert(AcBits.size() == size_t(AlarmLastIndex(AlarmGroup::AC)) + 1);
static_assert(DcBits.size() == size_t(AlarmLastIndex(AlarmGroup::DC)) + 1);
static_assert(BattBits.size() == size_t(AlarmLastIndex(AlarmGroup::BATT)) + 1);
static_assert(EnvBits.size() == size_t(AlarmLastIndex(AlarmGroup::ENV)) + 1);

// The fixed entry of a group and position, or null (the rectifier group, or past the list).
const NamedBit* fixedBit(AlarmGroup group, int position) {
    // A negative or past-the-end position gives null instead of an out-of-range index, since
    // AlarmBitName passes positions through unchecked.
    auto pick = [position](const auto& bits) -> const NamedBit* {
        return position >= 0 && position < int(bits.size()) ? &bits[size_t(position)] : nullptr;
    };
    switch (group) {
    case AlarmGroup::AC:
        return pick(AcBits);
    case AlarmGroup::DC:
        return pick(DcBits);
    case AlarmGroup::BATT:
        return pick(BattBits);
    case AlarmGroup::ENV:
        return pick(EnvBits);
    // RECT has no fixed list, so AlarmBitName returns an empty name for every rectifier bit.
    case AlarmGroup::RECT:
        break;
    }
    return nullptr;
}

// Guards both array dimensions: a group cast from an integer outside 1 to 5 gives an index outside
// 0 to 4 and is refused.
bool insideTable(AlarmGroup group, int position) {
    const int index = AlarmGroupIndex(group);
    return index >= 0 && index < AlarmGroupCount && position >= 0 && position < AlarmSlotCount;
}

} // namespace

QString AlarmNameTable::name(AlarmGroup group, int position) const {
    if (!insideTable(group, position))
        return {};
    return names[size_t(AlarmGroupIndex(group))][size_t(position)];
}

QString AlarmNameTable::name(int groupCode, int position) const {
    const std::optional<AlarmGroup> group = AlarmGroupFromCode(groupCode);
    return group ? name(*group, position) : QString();
}

AlarmNameTable BuildAlarmNameTable() {
    AlarmNameTable table;
    for (AlarmGroup group : AlarmGroups) {
        auto& list = table.names[size_t(AlarmGroupIndex(group))];
        for (int position = 0; position <= AlarmLastIndex(group); ++position) {
            // RECT's last index is 1, so the loop gives "RECT #1 FAIL" and "RECT #2 FAIL".
            if (group == AlarmGroup::RECT)
                list[size_t(position)] = QStringLiteral("RECT #%1 FAIL").arg(position + 1);
            else
                list[size_t(position)] = QString::fromLatin1(fixedBit(group, position)->name);
        }
    }
    return table;
}

QString AlarmBitName(AlarmGroup group, int position) {
    const NamedBit* bit = fixedBit(group, position);
    return bit ? QString::fromLatin1(bit->bitName) : QString();
}

} // namespace qvn
