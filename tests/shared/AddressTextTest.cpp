// Octet and MAC-byte texts, dotted texts, MAC barcodes and device IDs: what each gives, and the
// texts refused because they would send another address than the one typed.
#include "shared/text/AddressText.h"
#include "shared/text/ValueConversion.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace qvn {
namespace {

// One conversion case: an empty value means the text must be refused with a ConversionError whose
// message equals error exactly, while a value means the conversion must give that single byte.
struct ByteCase {
    const char* text;
    std::optional<int> value; // empty: refused with error
    const char* error = "";
};

// Runs each case through convert under its own trace: a byte where a refusal was expected fails
// and shows the byte in hex, and a refusal where a byte was expected fails on the missing value.
void expectBytes(const std::function<QByteArray(const QString&)>& convert,
                 std::initializer_list<ByteCase> cases) {
    for (const ByteCase& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            const QByteArray byte = convert(QString::fromLatin1(c.text));
            // A failing ASSERT returns from expectBytes itself, so the cases listed after it are
            // not run.
            ASSERT_TRUE(c.value.has_value()) << "converted to " << byte.toHex().toStdString();
            EXPECT_EQ(byte, QByteArray(1, char(*c.value)));
        } catch (const ConversionError& error) {
            EXPECT_FALSE(c.value.has_value());
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

// Decimal text: surrounding spaces are trimmed and leading zeros read as decimal ("05" gives 5).
// Values past either end of 0 to 255 get the range message, and text that is no integer at all
// (empty, letters, a fraction) gets the integer message.
TEST(AddressText, OctetsFrom0To255) {
    expectBytes(DecToChr, {
                              {"0", 0},
                              {"05", 5},
                              {"192", 192},
                              {" 255 ", 255},
                              {"256", std::nullopt, "'256' is out of the octet's range 0 to 255"},
                              {"300", std::nullopt, "'300' is out of the octet's range 0 to 255"},
                              {"-1", std::nullopt, "'-1' is out of the octet's range 0 to 255"},
                              {"", std::nullopt, "'' is not a valid integer value"},
                              {"1a", std::nullopt, "'1a' is not a valid integer value"},
                              {"1.5", std::nullopt, "'1.5' is not a valid integer value"},
                          });
}

// One or two hex digits of either case: "7" gives 0x07. The digit count decides, not the value:
// "0FF" is refused although 0xFF fits, and a sign is refused like any other non-digit.
TEST(AddressText, MacBytesOfOneOrTwoHexDigits) {
    expectBytes(HexToChr,
                {
                    {"02", 0x02},
                    {"5a", 0x5A},
                    {"FF", 0xFF},
                    {"7", 0x07},
                    {"1FF", std::nullopt, "'1FF' is not a valid MAC byte (one or two hexadecimal digits)"},
                    {"0FF", std::nullopt, "'0FF' is not a valid MAC byte (one or two hexadecimal digits)"},
                    {"", std::nullopt, "'' is not a valid MAC byte (one or two hexadecimal digits)"},
                    {"G1", std::nullopt, "'G1' is not a valid MAC byte (one or two hexadecimal digits)"},
                    {"-1", std::nullopt, "'-1' is not a valid MAC byte (one or two hexadecimal digits)"},
                });
}

// Cuts into exactly count parts. Extra dots stay inside the last part ("1.2.3.4.5" with 4 ends in
// "4.5"), and a text with fewer parts is padded with empty strings, so an empty text gives four
// empty parts.
TEST(AddressText, DottedPartsCutAtEachDotAndKeepTheRestLast) {
    struct Case {
        const char* text;
        int count;
        QStringList parts;
    };
    const Case cases[] = {
        {"192.168.50.05", 4, {"192", "168", "50", "05"}},
        {"02.5A.C3.FE.FF.10", 6, {"02", "5A", "C3", "FE", "FF", "10"}},
        {"1.2.3.4.5", 4, {"1", "2", "3", "4.5"}},
        {"1.2", 4, {"1", "2", "", ""}},
        {"", 4, {"", "", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DottedParts(QString::fromLatin1(c.text), c.count), c.parts) << c.text;
}

// An empty text (nothing read yet) leaves what an earlier fill kept.
TEST(AddressText, KeepDottedPartsTakesOnlyATextThatIsThere) {
    OctetTexts kept{"192", "168", "30", "70"};
    EXPECT_FALSE(KeepDottedParts(QString(), kept));
    EXPECT_EQ(kept, (OctetTexts{"192", "168", "30", "70"}));
    // A text that is there replaces all four kept parts and returns true.
    EXPECT_TRUE(KeepDottedParts(QStringLiteral("10.0.0.254"), kept));
    EXPECT_EQ(kept, (OctetTexts{"10", "0", "0", "254"}));
}

// All four octets are converted before any byte exists; the first that cannot be sent is named.
TEST(AddressText, OctetBytesFirstOctetFirst) {
    // "030" is read as decimal 30, giving 0x1E, and "0" gives a zero byte at the end.
    EXPECT_EQ(OctetBytes({"192", "168", "030", "0"}), QByteArray::fromHex("C0A81E00"));
    try {
        // Both "256" and "x" are bad; the message must name "256", the earlier of the two.
        OctetBytes({"1", "256", "x", "3"});
        ADD_FAILURE() << "no ConversionError";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "'256' is out of the octet's range 0 to 255");
    }
}

// Any of ':', '-' or '.' separates the pairs, surrounding whitespace is trimmed, and the letters
// come back in the case they were typed.
TEST(AddressText, BarcodeIsSixHexPairsWithSingleSeparators) {
    using Bytes = std::array<QString, 6>;
    const Bytes mac{"02", "5A", "C3", "FE", "FF", "10"};
    const std::pair<const char*, std::optional<Bytes>> cases[] = {
        {"02:5A:C3:FE:FF:10", mac},
        {"02-5A-C3-FE-FF-10", mac},
        {"02.5A.C3.FE.FF.10", mac},
        {" 02:5A:C3:FE:FF:10\n", mac},
        {"02:5a:c3:fe:ff:10", Bytes{"02", "5a", "c3", "fe", "ff", "10"}},
        {"02:5A:C3:FE:FF:1", std::nullopt},   // a pair cut short
        {"02:5A:C3:FE:FF", std::nullopt},     // five pairs
        {"02:5A:C3:FE:FF:10:", std::nullopt}, // something after the sixth pair
        {"025AC3FEFF10", std::nullopt},       // no separators: the pairs' places are a guess
        {"02:5A:C3:FE:FG:10", std::nullopt},
        {"02:5A:C3:FE:FF310", std::nullopt}, // a hex digit where a separator belongs
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(BarcodeMacBytes(QString::fromLatin1(text)), expected) << text;
}

// Exactly ten ASCII digits with a leading zero allowed; a leading space makes ten characters but
// not ten digits, so it is refused.
TEST(AddressText, DeviceIdIsTenDecimalDigits) {
    const std::pair<const char*, bool> cases[] = {
        {"0995500077", true},  {"9753102486", true}, {"099550007", false},  {"09955000771", false},
        {"09955A0077", false}, {"", false},          {" 995500077", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsDeviceIdText(QString::fromLatin1(text)), valid) << text;
}

} // namespace
} // namespace qvn
