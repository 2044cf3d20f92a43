#include "SheetCell.h"

#include <QRegularExpression>

#include <algorithm>

namespace qvn {

namespace {

constexpr int ExactDigits = 15;        // significant decimal digits a workbook number keeps
constexpr double MaxColumnWidth = 255; // the widest column a workbook allows

bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F)       // Hangul Jamo (leading consonants)
           || (c >= 0x2E80 && c <= 0x303E)    // CJK radicals, punctuation
           || (c >= 0x3041 && c <= 0x33FF)    // kana, Hangul compatibility Jamo, CJK symbols
           || (c >= 0x3400 && c <= 0x4DBF)    // CJK extension A
           || (c >= 0x4E00 && c <= 0x9FFF)    // CJK ideographs
           || (c >= 0xA960 && c <= 0xA97F)    // Hangul Jamo extended A
           || (c >= 0xAC00 && c <= 0xD7A3)    // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)    // CJK compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)    // CJK compatibility forms
           || (c >= 0xFF00 && c <= 0xFF60)    // full-width forms
           || (c >= 0xFFE0 && c <= 0xFFE6)    // full-width signs
           || (c >= 0x20000 && c <= 0x3FFFD); // CJK extensions B on
}

QString numberText(double number) {
    return QString::number(number, 'g', ExactDigits);
}

} // namespace

QString SheetCell::shown() const {
    switch (kind) {
    case Kind::Empty:
        return {};
    case Kind::Number: {
        const QString shortest = numberText(number);
        return digits > shortest.size() ? QString(digits - shortest.size(), QLatin1Char('0')) + shortest
                                        : shortest;
    }
    case Kind::Date:
        return date.toString(QStringLiteral("yyyy/MM/dd"));
    case Kind::Text:
        break;
    }
    return text;
}

QString SheetCell::numberFormat() const {
    return kind == Kind::Number && digits > 1 ? QString(digits, QLatin1Char('0')) : QString();
}

SheetCell ClassifySheetCell(const QString& text) {
    SheetCell cell;
    cell.text = text;
    if (text.isEmpty())
        return cell;

    static const QRegularExpression dateForm(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (dateForm.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (date.isValid()) {
            cell.kind = SheetCell::Kind::Date;
            cell.date = date;
            return cell;
        }
    }

    // The shortest form of a number: a minus at most, no leading zero, no zero ending a
    // fraction, and zero only as "0".
    static const QRegularExpression numberForm(
        QStringLiteral("^(0|-?[1-9][0-9]*(\\.[0-9]*[1-9])?|-?0\\.[0-9]*[1-9])$"));
    if (numberForm.match(text).hasMatch()) {
        const double number = text.toDouble();
        // Written back with at most ExactDigits digits, the number must give the text itself:
        // that refuses longer digit strings (they would lose digits) and tiny fractions (they
        // would come back with an exponent, "1e-05").
        if (numberText(number) == text) {
            cell.kind = SheetCell::Kind::Number;
            cell.number = number;
            return cell;
        }
    }

    cell.kind = SheetCell::Kind::Text;
    return cell;
}

SheetCell ClassifyRecordNumber(const QString& text) {
    static const QRegularExpression recordNumberForm(QStringLiteral("^[0-9]{1,%1}$").arg(ExactDigits));
    if (!recordNumberForm.match(text).hasMatch())
        return ClassifySheetCell(text);
    SheetCell cell;
    cell.text = text;
    cell.kind = SheetCell::Kind::Number;
    cell.number = text.toDouble();
    cell.digits = int(text.size());
    return cell;
}

int DisplayUnits(const QString& text) {
    int units = 0;
    for (const char32_t c : text.toUcs4())
        units += isWide(c) ? 2 : 1;
    return units;
}

double ColumnWidthFor(int displayUnits) {
    // One character of room, as a fitted column keeps a little space beside its widest text.
    return std::min(MaxColumnWidth, displayUnits + 1.0);
}

} // namespace qvn
