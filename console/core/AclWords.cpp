/*
 * Packs the ACL dialog's device-ID digits and octet-text pairs into the register words the dialog
 * writes.
 */
#include "AclWords.h"

#include "shared/text/AddressText.h"

namespace qvn {

std::array<int, 3> DeviceIdWords(const QString& text) {
    // Each digit is its character code minus '0', and n counts from 1.
    const auto digit = [&text](int n) { return text[n - 1].unicode() - '0'; };
    return {digit(1) * 16 + digit(2), digit(3) * 4096 + digit(4) * 256 + digit(5) * 16 + digit(6),
            digit(7) * 4096 + digit(8) * 256 + digit(9) * 16 + digit(10)};
}

int OctetPairWord(const QString& high, const QString& low) {
    return OctetFromText(high) * 256 + OctetFromText(low);
}

} // namespace qvn
