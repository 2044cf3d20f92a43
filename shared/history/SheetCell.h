#pragma once

#include <QDate>
#include <QString>

// How an exported grid text is held in a workbook cell: the way a spreadsheet program takes a
// text typed into a cell, except that times of day and numbers with units stay text.
namespace qvn {

struct SheetCell {
    enum class Kind { Empty, Number, Date, Text };
    Kind kind = Kind::Empty;
    double number = 0; // Kind::Number
    QDate date;        // Kind::Date
    QString text;      // the grid's text, whatever the kind

    // What the sheet shows: a number in its shortest form ("001" shows as 1), a date as
    // yyyy/mm/dd, text as it is.
    QString shown() const;
};

// "" is empty; "2025-06-16" (a valid yyyy-mm-dd date) is a date; "001", "12", "-5", "54.3"
// are numbers; everything else ("54.3 V", "09:05:00", "+12 A", names) is text. Digit strings
// longer than a spreadsheet keeps exactly (15 digits) stay text, so no digit is lost.
SheetCell ClassifySheetCell(const QString& text);

// The width of text in character cells: 2 for Hangul and other wide East Asian characters,
// 1 for the rest.
int DisplayUnits(const QString& text);

// Column width (in widths of the digit 0) that fits texts of the given display units.
double ColumnWidthFor(int displayUnits);

} // namespace qvn
