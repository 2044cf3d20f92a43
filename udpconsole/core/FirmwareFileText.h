#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The firmware file as the dialog's memo shows it. The file goes to the controller exactly as
// read; the memo is only for the operator's eye, and it holds a bounded text so that any file
// within the size limit opens at once: one line of megabytes, or hundreds of thousands of
// lines, kept the window busy laying them out for seconds.
namespace qvn::udp {

// A line longer than this many characters shows this many, then " ... (" + its length in bytes
// + " Byte)". An Intel HEX record is at most 521 characters long, so every record shows whole.
inline constexpr int FirmwareTextLineWidth = 1024;
// The memo shows at most this many of the file's lines, and at most this many characters:
// the first lines within half of each, the last lines within the rest, and between them the line
// "... lines not shown: " + the count of lines left out + " ...". A line counts its bytes and its
// break (a cut one its head and mark): a file within both shows whole.
inline constexpr int FirmwareTextMaxLines = 20'000;
inline constexpr qsizetype FirmwareTextMaxCharacters = 1'000'000;

// What the memo shows for a control character other than tab (a zero byte, for one), which it
// would otherwise draw as nothing. One character for one, so the bounds above hold as they are.
inline constexpr char16_t ControlPlaceholder = u'\u25A1'; // □, in the program's fonts

// The text of bytes (code page 949) for the memo: its lines, which CR LF, CR or LF end, joined by
// LF, without the line break the file ends in, if any; control characters as ControlPlaceholder.
QString FirmwareFileText(const QByteArray& bytes);

} // namespace qvn::udp
