#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Byte strings in tests are written as hex pairs ("01 04 00 01"); blanks are ignored.
inline QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The way the simulator's traffic log shows a frame: "01 04 00 01".
inline QString HexText(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Frames show as hex pairs in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << HexText(bytes).toStdString();
}
QT_END_NAMESPACE
