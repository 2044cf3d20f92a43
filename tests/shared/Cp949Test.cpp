#include "shared/text/Cp949.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// "똠" is outside EUC-KR's 2350 syllables: only the Windows code page maps it (8C 63).
TEST(Cp949, ConvertsHangulBothWaysIncludingExtendedSyllables) {
    const QString text = QStringLiteral("한글똠");
    const QByteArray bytes = QByteArray::fromHex("c7d1b1db8c63");
    EXPECT_EQ(ToCp949(text), bytes);
    EXPECT_EQ(FromCp949(bytes), text);
}

TEST(Cp949, AsciiPassesUnchanged) {
    EXPECT_EQ(ToCp949(QStringLiteral("Dry Contact #1")), QByteArray("Dry Contact #1"));
    EXPECT_EQ(FromCp949("AC FAIL"), QStringLiteral("AC FAIL"));
}

TEST(Cp949, RecordNameRoundTrips) {
    const QByteArray name = QByteArray::fromHex("c1a4b7f9b1e2");
    EXPECT_EQ(ToCp949(FromCp949(name)), name);
}

} // namespace
} // namespace qvn
