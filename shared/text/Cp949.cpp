#include "Cp949.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace qvn {

// "windows-949" is the Windows Korean code page (Unified Hangul Code). ICU's "CP949" is a
// different table and "EUC-KR" lacks the extended syllables.
static constexpr const char* CodePageName = "windows-949";

QString FromCp949(const QByteArray& bytes) {
    // Opening the converter costs far more than decoding a name: text records call this for
    // every run of Latin letters between Hangul ones, most of them empty.
    if (bytes.isEmpty())
        return {};
    QStringDecoder decoder(CodePageName);
    return decoder.decode(bytes);
}

QByteArray ToCp949(const QString& text) {
    QStringEncoder encoder(CodePageName);
    return encoder.encode(text);
}

std::optional<QByteArray> ToCp949Exactly(const QString& text) {
    QStringEncoder encoder(CodePageName);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

} // namespace qvn
