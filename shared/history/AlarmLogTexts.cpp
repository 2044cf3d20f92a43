/*
 * Builds the alarm log's row texts: the alarm's name, or its index number when the table has no
 * name, a rectifier fault text in parentheses for the RECT group, and " Recov" when the state is
 * 0. An unknown group code gives an empty name.
 */
#include "HistoryTexts.h"

#include <array>

namespace qvn {

namespace {

// Indexed by the fault kind, which is the bit number in the rectifier fault word; bit 3 has
// no text.
constexpr std::array<const char*, 8> RectFaultTexts{" COM", " OUT", " AF", "", " OV", " OT", " FF", " UV"};

} // namespace

// Reads the word as two's complement and always writes a sign: 0xFFFE gives 0x10000 - 65534 = 2,
// so "-2", while 5 gives "+5".
QString SignedWordText(quint16 word) {
    if (word & 0x8000)
        return QLatin1Char('-') + QString::number(0x10000 - int(word));
    return QLatin1Char('+') + QString::number(word);
}

QString LogAlarmName(const AlarmNameTable& names, int groupCode, int index) {
    if (!AlarmGroupFromCode(groupCode))
        return {};
    const QString name = names.name(groupCode, index);
    return name.isEmpty() ? QString::number(index) : name;
}

QString RectFaultText(int faultKind) {
    if (faultKind < 0 || faultKind >= int(RectFaultTexts.size()))
        return {};
    return QString::fromLatin1(RectFaultTexts[size_t(faultKind)]);
}

QString AlarmLogText(const AlarmNameTable& names, int groupCode, int index, int state, int faultKind) {
    QString text = LogAlarmName(names, groupCode, index);
    if (groupCode == int(AlarmGroup::RECT))
        text += QStringLiteral(" (") + RectFaultText(faultKind) + QStringLiteral(" )");
    if (state == 0)
        text += QStringLiteral(" Recov");
    return text;
}

} // namespace qvn
