#include "MaskField.h"

namespace qvn {

namespace {
constexpr QChar DigitPlace = QLatin1Char('0');
constexpr QChar Blank = QLatin1Char('_');
} // namespace

QString MaskDigits(const QString& shown, const QString& pattern) {
    QString digits;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != DigitPlace)
            continue;
        const QChar c = i < shown.size() ? shown[i] : Blank;
        digits += (c == Blank) ? QLatin1Char(' ') : c;
    }
    return digits.trimmed();
}

MaskField::MaskField(const char* name, const QString& layout, QWidget* parent)
    : QLineEdit(parent), pattern(layout) {
    setObjectName(QString::fromLatin1(name));
    // Every place takes a digit or stays blank; the literals stand where the pattern puts them.
    setInputMask(layout + QLatin1Char(';') + Blank);
}

QString MaskField::digits() const {
    return MaskDigits(displayText(), pattern);
}

} // namespace qvn
