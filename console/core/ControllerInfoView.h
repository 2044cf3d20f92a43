#pragma once

#include "ControllerRecords.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// The controller information dialog's side of the identity record, without widgets: the texts
// its fields show for a record, and the write frame built from what the operator left in them.
namespace qvn {

// What the dialog shows for one identity record.
struct ControllerInfoTexts {
    QString MVersion; // "V2.2 (25-6-16)"
    QString HVersion; // "3"
    QString SN;       // "07000042"
    QString YearText; // "2024"
    int month = 0;    // 1-12 for the month list; anything else chooses no entry
    int day = 0;      // the calendar's day of that month
};

// record: the controller's identity; today: the PC's date, shown when the record carries no
// manufacture date (year, month and day all 0).
ControllerInfoTexts SiteInfoTexts(const ControllerInfoRecord& record, const QDate& today);

// The serial number as the dialog shows it: the first part as two digits, then the second part N
// as six characters, each the digit character (0-9, then A-F) of its decimal place's value from
// the hundred-thousands down, so that N up to 1599999 keeps six characters. A larger N (the
// hundred-thousands place would be above 15) is shown as its own decimal digits.
QString SerialNumberText(int firstPart, int secondPart);

// What the operator left in the dialog's fields when "설정 " is pressed.
struct ControllerInfoEntry {
    QString HVersion;  // hardware version
    QString YearText;  // manufacture year with century
    QString MonthText; // "01" to "12", empty when no month is chosen
    int day = 0;       // the calendar's day, 0 when none
    QString SN;        // eight decimal digits
};

// The identity write: 01 64, the 16-bit length of what follows, 01 02, hardware version, three
// zero bytes, manufacture year within the century, month and day, the serial number's first part
// and its second part as three bytes, high byte first. Nothing is cut or left out: the controller
// reads the record at fixed positions, so a field that does not give exactly its byte refuses
// the whole write with ConversionError (what() is the text of the box the operator sees):
// - the hardware version must be a whole number 0-255 ("12" is 12, not 1);
// - the year must be a whole number 2001-2999, and the month and day must be there;
// - the serial number must be exactly eight decimal digits.
QByteArray ControllerInfoFrame(const ControllerInfoEntry& entry);

} // namespace qvn
