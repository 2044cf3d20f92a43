#pragma once

#include <QString>

#include <array>

// The register words of the ACL settings (registers 0x1002-0x1004 and the range registers) as
// the ACL dialog sends them.
namespace qvn {

// The ten digits of a device ID as packed BCD in the three device-ID registers: digits 1-2 in
// the low byte of the first (its high byte 0), digits 3-6 and 7-10 in the other two, first digit
// highest: "0995500077" gives 0x0009, 0x9550, 0x0077. text must hold ten decimal digits
// (IsDeviceIdText).
std::array<int, 3> DeviceIdWords(const QString& text);

// Two octet texts as one register, the first octet in the high byte: "192", "168" gives 0xC0A8.
// Throws ConversionError as OctetFromText.
int OctetPairWord(const QString& high, const QString& low);

} // namespace qvn
