#pragma once

#include <QDate>
#include <QString>

// How an exported grid text is held in a workbook cell. The workbook is what the operator keeps,
// so a cell must show what the grid showed: a text becomes a number or a date only when the
// spreadsheet gives the same value back, and everything else stays text.
namespace qvn {

struct SheetCell {
    enum class Kind { Empty, Number, Date, Text };
    Kind kind = Kind::Empty;
    double number = 0; // Kind::Number
    int digits = 0;    // Kind::Number: at least this many digits are shown, zeros in front
    QDate date;        // Kind::Date
    QString text;      // the grid's text, whatever the kind

    // What the sheet shows: a number in its shortest form with zeros in front up to `digits`, a
    // date as yyyy/mm/dd, text as it is.
    QString shown() const;
    // The number format that shows a number with its digits: "000" for 3; "" (the general
    // format) when no zeros go in front.
    QString numberFormat() const;
};

// "" is empty; "2025-06-16" (a valid yyyy-mm-dd date) is a date; a number only when the number
// written back in its shortest form is the text itself ("12", "-5", "54.3", "0.5"), at most 15
// digits, which a workbook number keeps exactly. Everything else is text, so no digit the grid
// shows is lost: "30.120" and "30.60" (two address octets), "0123" (a device ID), "+12",
// "05.7", "54.3 V", "09:05:00", names.
SheetCell ClassifySheetCell(const QString& text);

// A record number column ("Ord", "001"): its zero-padded digits are the number they count, so
// the sheet can sort by it, shown with as many digits as the grid shows ("001" is 1 with the
// format "000"); any other text is classified as ClassifySheetCell does.
SheetCell ClassifyRecordNumber(const QString& text);

// The width of text in character cells: 2 for Hangul and other wide East Asian characters,
// 1 for the rest.
int DisplayUnits(const QString& text);

// Column width (in widths of the digit 0) that fits texts of the given display units.
double ColumnWidthFor(int displayUnits);

} // namespace qvn
