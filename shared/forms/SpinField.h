#pragma once

#include <QLineEdit>

class QToolButton;

// The spin fields of the settings dialogs: a line edit with up and down buttons, whole numbers
// or numbers with decimals. The dialogs' OK reads the text, not the value, so the field must
// keep what was typed or set as text:
// - a value set by the program is brought into MinValue..MaxValue when the two differ (no
//   limit when they are equal); a text set by the program (setText) is not;
// - a new maximum does not re-check the text shown;
// - typed text is brought into the range only when the operator leaves the field, which moving
//   onto a speed button (the OK) is not: the OK reads what was typed, by mouse or by keyboard.
// Numbers are read and shown with '.' as the decimal point whatever the locale.
// A field is never narrower than its widest legal text: the wider end of its range, sign and
// decimals included, or the text its form names for a field without a range.
namespace qvn {

class SpinField : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind {
        Integer, // whole numbers
        Decimal, // shown with up to 9 significant digits: 15 as "15", 54.3 as "54.3"
    };

    SpinField(const char* name, Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return numbers; }

    double minValue() const { return low; }
    double maxValue() const { return high; }
    void setMinValue(double value);
    void setMaxValue(double value);
    void setRange(double min, double max);
    double increment() const { return step; }
    void setIncrement(double value);

    // The widest text of a legal value: of MinValue and MaxValue, with as many decimals as the
    // increment has; for a field without a range, the text set here.
    QString widestText() const;
    void setWidestText(const QString& text);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // The text as a number; MinValue when it is not one.
    double value() const;
    // Shows value brought into the range.
    void setValue(double value);

    // The operator's steps, as the up and down buttons and keys make them.
    void stepUp() { stepBy(step); }
    void stepDown() { stepBy(-step); }

    QToolButton* upButton() const { return up; }
    QToolButton* downButton() const { return down; }

signals:
    // The operator left the field, after its text was brought into the range.
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double limited(double value) const;
    QString shown(double value) const;
    bool acceptsCharacter(QChar c) const;
    void stepBy(double delta);
    QToolButton* arrowButton(const char* name, Qt::ArrowType arrow, double direction);

    Kind numbers;
    double low = 0;
    double high = 0;
    double step = 1;
    QString openRangeWidest;
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
};

} // namespace qvn
