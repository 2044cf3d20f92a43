#include "FreshFilePath.h"

#include <QDir>
#include <QFileInfo>

namespace qvn {

namespace {

// Another writer may take each name we pick; give up after this many.
constexpr int RenameAttempts = 5;

// A dangling symbolic link does not "exist" but still holds the name.
bool taken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString FreshFilePath(const QString& folder, const QString& name) {
    const QDir dir(folder);
    QString path = dir.filePath(name);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    for (int n = 2; taken(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(extension));
    return path;
}

FreshFile::FreshFile(const QString& folder, const QString& name)
    : folder(folder), name(name), finalPath(FreshFilePath(folder, name)),
      temporary(QDir(folder).filePath(QStringLiteral(".qvn-XXXXXX.part"))) {}

bool FreshFile::open() {
    return temporary.open();
}

bool FreshFile::publish() {
    temporary.close();
    if (temporary.error() != QFileDevice::NoError)
        return false;
    // The temporary file is private to its owner; the published one is an ordinary file.
    QFile::setPermissions(temporary.fileName(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    for (int attempt = 0; attempt < RenameAttempts; ++attempt) {
        // QFile::rename never replaces an existing file.
        if (QFile::rename(temporary.fileName(), finalPath)) {
            temporary.setAutoRemove(false);
            return true;
        }
        const QString next = FreshFilePath(folder, name);
        if (next == finalPath)
            break; // the name is free, so the rename failed for another reason
        finalPath = next;
    }
    renameError = QStringLiteral("The file could not be given its name.");
    return false;
}

QString FreshFile::errorString() const {
    return renameError.isEmpty() ? temporary.errorString() : renameError;
}

} // namespace qvn
