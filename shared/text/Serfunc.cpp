/*
 * Small byte-string helpers for hex dumps, zero padding and taking a head off a buffer.
 */
#include "Serfunc.h"

namespace qvn {

QByteArray BytesToHex(const QByteArray& bytes) {
    return bytes.toHex().toUpper();
}

QByteArray IntToZeroPad(int value, int width) {
    QByteArray digits = QByteArray::number(value);
    if (digits.size() < width)
        digits.prepend(QByteArray(width - digits.size(), '0'));
    return digits;
}

QByteArray CutFront(QByteArray& text, int n) {
    if (n <= 0)
        return {};
    QByteArray head = text.left(n);
    // Removing head.size() rather than n means an n beyond the text just empties it.
    text.remove(0, head.size());
    return head;
}

} // namespace qvn
