#include "AppSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvn {

namespace {

QString& overridePath() {
    static QString path;
    return path;
}

// Makes the folders of path that do not exist yet, each for its owner only.
void createPrivateFolders(const QString& path) {
    QStringList missing;
    for (QString at = QFileInfo(path).absoluteFilePath(); !QFileInfo(at).exists();) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString& folder : missing) {
        const QByteArray native = QFile::encodeName(folder);
        if (::mkdir(native.constData(), S_IRWXU) == 0)
            ::chmod(native.constData(), S_IRWXU); // whatever the umask took away
    }
}

// The settings hold the operators' password hashes: only their owner may read them, whatever
// the umask. QSettings would make a missing folder and the file with the umask's modes (0755,
// 0644), and keeps the mode of a file that is there when it writes it anew. So before each
// write the folders it lacks are made 0700 and the file is made, or narrowed to, 0600.
void keepPrivate(const QString& fileName) {
    createPrivateFolders(QFileInfo(fileName).absolutePath());
    const QByteArray native = QFile::encodeName(fileName);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return; // QSettings fails to write it too, and says so
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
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
    keepPrivate(settings->fileName());
    settings->setValue(key, value);
    settings->sync();
}

void AppSettings::remove(const QString& key) {
    auto settings = open();
    keepPrivate(settings->fileName());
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
