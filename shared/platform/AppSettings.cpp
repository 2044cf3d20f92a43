#include "AppSettings.h"

#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>

namespace qvn {

namespace {

// A few keys take a few hundred bytes; anything near this is not a file the programs wrote.
constexpr qint64 MaxSettingsBytes = 1024 * 1024;

QString& overridePath() {
    static QString path;
    return path;
}

// The settings files left alone in this run, with the reason: once refused, a name stays refused,
// so the report comes once and the built-in values hold to the end.
QHash<QString, QString>& refusals() {
    static QHash<QString, QString> refused;
    return refused;
}

QString settingsPath() {
    if (!overridePath().isEmpty())
        return QFileInfo(overridePath()).absoluteFilePath();
    // Where QSettings keeps the user's INI settings of this organisation and program. Worked out
    // here: a QSettings made on the file would read it at once, whatever stands under the name.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/QVN/QVN-7180.ini");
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

// What stands under path instead of a regular file, for the report.
QString kindOf(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat named {};
    if (::stat(native.constData(), &named) != 0)
        return QStringLiteral("not a regular file");
    QString kind = S_ISFIFO(named.st_mode)                            ? QStringLiteral("a FIFO")
                   : S_ISDIR(named.st_mode)                           ? QStringLiteral("a folder")
                   : S_ISCHR(named.st_mode) || S_ISBLK(named.st_mode) ? QStringLiteral("a device")
                   : S_ISSOCK(named.st_mode)                          ? QStringLiteral("a socket")
                                                                      : QStringLiteral("not a regular file");
    struct stat itself {};
    if (::lstat(native.constData(), &itself) == 0 && S_ISLNK(itself.st_mode))
        kind = QStringLiteral("a link to ") + kind;
    return kind;
}

QString reasonFor(RegularFileRead::Status status, const QString& path) {
    switch (status) {
    case RegularFileRead::Status::NotRegular:
        return QStringLiteral("is %1, not a regular file").arg(kindOf(path));
    case RegularFileRead::Status::TooLarge:
        return QStringLiteral("is larger than %1 bytes").arg(MaxSettingsBytes);
    default:
        return QStringLiteral("cannot be read");
    }
}

// The bytes of the settings file at path: empty when there is none, nothing when it is left alone
// (reported the first time).
std::optional<QByteArray> load(const QString& path) {
    if (refusals().contains(path))
        return std::nullopt;
    RegularFileRead file = ReadRegularFile(path, MaxSettingsBytes);
    if (file.status == RegularFileRead::Status::Ok)
        return std::move(file.bytes);
    if (file.status == RegularFileRead::Status::Missing)
        return QByteArray();
    const QString reason = reasonFor(file.status, path);
    refusals().insert(path, reason);
    TraceLine(QStringLiteral("Settings file %1 %2: it is not read and nothing is written to it; the "
                             "built-in settings hold for this run")
                  .arg(path, reason)
                  .toUtf8());
    return std::nullopt;
}

// Settings given as bytes, kept in a scratch copy of their own that QSettings reads and writes:
// QSettings itself never opens the settings file, which may be anything.
class ScratchSettings {
public:
    explicit ScratchSettings(const QByteArray& bytes) {
        if (!m_folder.isValid())
            return;
        QFile file(m_folder.filePath(QStringLiteral("settings.ini")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return;
        file.close();
        m_settings = std::make_unique<QSettings>(file.fileName(), QSettings::IniFormat);
    }

    QSettings* settings() { return m_settings.get(); }

    // The bytes after the changes; nothing when they could not be written out.
    std::optional<QByteArray> bytes() {
        m_settings->sync();
        if (m_settings->status() != QSettings::NoError)
            return std::nullopt;
        QFile file(m_settings->fileName());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

private:
    QTemporaryDir m_folder; // for its owner only
    std::unique_ptr<QSettings> m_settings;
};

// Says why a change was not stored, the way a file left alone is reported: a false alone left
// the administrator guessing (a dangling link, a folder that cannot be made, a full disk).
bool notStored(const QString& path, const QString& why) {
    TraceLine(
        QStringLiteral("Settings file %1 cannot be written: %2; nothing was stored").arg(path, why).toUtf8());
    return false;
}

// Why the file could not be replaced, with where a link leads: the error alone names neither the
// link nor its target.
QString whyNotReplaced(const QString& path, const QString& error) {
    const QFileInfo named(path);
    if (!named.isSymLink())
        return error;
    const QString target = named.symLinkTarget();
    const QString folder = QFileInfo(target).absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("it is a link to %1, whose folder %2 does not exist").arg(target, folder);
    return QStringLiteral("it is a link to %1 (%2)").arg(target, error);
}

// Replaces the file whole: written beside it and renamed over it, so a reader never sees half a
// file, and for its owner alone whatever the umask or the mode of the file it replaces. A link to
// the file stays; its target is written.
bool store(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return notStored(path, whyNotReplaced(path, file.errorString()));
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return notStored(path, whyNotReplaced(path, error));
    }
    if (!file.commit())
        return notStored(path, whyNotReplaced(path, file.errorString()));
    return true;
}

QString lockProblem(QLockFile::LockError error) {
    switch (error) {
    case QLockFile::PermissionError:
        return QStringLiteral("its lock file cannot be made beside it (permission denied)");
    default:
        return QStringLiteral("its lock file cannot be made beside it");
    }
}

// Reads the settings, changes them with edit and writes them back, one writer at a time. A write
// that fails says why, once.
bool change(const std::function<void(QSettings&)>& edit) {
    const QString path = settingsPath();
    // A name that is no settings file gets nothing beside it either, not even a lock file.
    if (!load(path))
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    createPrivateFolders(folder);
    if (!QFileInfo(folder).isDir())
        return notStored(path, QStringLiteral("its folder %1 cannot be made").arg(folder));
    // The lock QSettings takes for its own writes, so that two writers do not lose each other's
    // change.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.lock())
        return notStored(path, lockProblem(lock.error()));
    const std::optional<QByteArray> bytes = load(path);
    if (!bytes)
        return false;
    ScratchSettings scratch(*bytes);
    if (!scratch.settings())
        return notStored(path, QStringLiteral("no working copy can be made in the temporary folder"));
    edit(*scratch.settings());
    const std::optional<QByteArray> changed = scratch.bytes();
    if (!changed)
        return notStored(path, QStringLiteral("the working copy in the temporary folder cannot be written"));
    return store(path, *changed);
}

} // namespace

QVariant AppSettings::value(const QString& key, const QVariant& fallback) {
    const std::optional<QByteArray> bytes = load(settingsPath());
    if (!bytes || bytes->isEmpty())
        return fallback;
    ScratchSettings scratch(*bytes);
    return scratch.settings() ? scratch.settings()->value(key, fallback) : fallback;
}

bool AppSettings::setValue(const QString& key, const QVariant& value) {
    return change([&](QSettings& settings) { settings.setValue(key, value); });
}

bool AppSettings::remove(const QString& key) {
    return change([&](QSettings& settings) { settings.remove(key); });
}

void AppSettings::useFile(const QString& path) {
    overridePath() = path;
}

QString AppSettings::fileName() {
    return settingsPath();
}

QString AppSettings::problem() {
    return refusals().value(settingsPath());
}

} // namespace qvn
