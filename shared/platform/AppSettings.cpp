#include "AppSettings.h"

#include <QSettings>

#include <memory>

namespace qvn {

namespace {

QString& overridePath() {
    static QString path;
    return path;
}

std::unique_ptr<QSettings> open() {
    if (!overridePath().isEmpty())
        return std::make_unique<QSettings>(overridePath(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QVN"),
                                       QStringLiteral("QVN-7180"));
}

} // namespace

QVariant AppSettings::value(const QString& key, const QVariant& fallback) {
    return open()->value(key, fallback);
}

void AppSettings::setValue(const QString& key, const QVariant& value) {
    auto settings = open();
    settings->setValue(key, value);
    settings->sync();
}

void AppSettings::remove(const QString& key) {
    auto settings = open();
    settings->remove(key);
    settings->sync();
}

void AppSettings::useFile(const QString& path) {
    overridePath() = path;
}

QString AppSettings::fileName() {
    return open()->fileName();
}

} // namespace qvn
