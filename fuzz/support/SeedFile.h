#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

// The seed writers' one way of storing an input: under the folder of its target, named by its
// SHA-1 as libFuzzer names the inputs it keeps, so the same input is never stored twice.
namespace qvn::fuzz {

inline void WriteSeed(const QString& folder, const QByteArray& input) {
    QDir().mkpath(folder);
    const QByteArray name = QCryptographicHash::hash(input, QCryptographicHash::Sha1).toHex();
    QFile file(folder + QLatin1Char('/') + QString::fromLatin1(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

} // namespace qvn::fuzz
