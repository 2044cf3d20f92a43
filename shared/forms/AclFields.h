#pragma once

#include <QString>

class QHBoxLayout;
class QLineEdit;
class QWidget;

// The controls both consoles' ACL dialogs share, and the messages that refuse their OK.
namespace qvn {

// The message when the ACL use is ticked and neither "미사용" nor "사용" is chosen.
inline const QString AclUseNotChosen = QStringLiteral("Please, Select ACL 사용 / 미사용");
// The message when the device ID to send is not ten decimal digits.
inline const QString DeviceIdRefused = QStringLiteral("Please, Enter 10 digits of 장비 ID");

// The device ID edit edtDeviceID: typing stops at ten characters, while a text the program sets
// stays whole (the OK judges it) rather than being cut as maxLength would cut it.
QLineEdit* DeviceIdEdit(QWidget* parent);

// Range number (1 to 5) as its row: start octets "~" end octets, left-aligned, the edits named
// edtACL<number>_Start_IP1 ... 4 and edtACL<number>_End_IP1 ... 4. edits receives the eight,
// start first.
QHBoxLayout* AclRangeRow(int number, QLineEdit** edits, QWidget* parent);

} // namespace qvn
