#pragma once

#include <QLineEdit>

// A field of fixed digit places with literal characters between them, such as "000.0": the
// number it holds is its digits read together, so its unit is the place of the last digit
// (220.5 in a "000.0" field is 2205 tenths).
namespace qvn {

// The digits of shown, a text laid out by pattern ('0' a digit place, anything else a literal
// that is left out). Blanks before the first and after the last digit are dropped; a blank
// between digits reads as a space, which no number takes.
QString MaskDigits(const QString& shown, const QString& pattern);

class MaskField : public QLineEdit {
    Q_OBJECT
public:
    MaskField(const char* name, const QString& pattern, QWidget* parent = nullptr);

    // The field's digits (MaskDigits).
    QString digits() const;

private:
    QString pattern;
};

} // namespace qvn
