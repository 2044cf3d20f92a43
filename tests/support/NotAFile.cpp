/*
 * Builds, in a folder the test owns, names where something other than a regular file stands: a
 * FIFO, a symbolic link to that FIFO, a subfolder and a link to /dev/zero. It also describes
 * whatever stands at a path in enough detail to compare before and after. ReleaseFifoReaders opens
 * that same FIFO for writing to unblock readers held in open().
 */
#include "NotAFile.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvn::test {

namespace {

QString fifoIn(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("fifo"));
}

} // namespace

// Any failed step returns an empty list rather than a partial one. mkfifo fails if the name
// already exists, so a second call on the same folder also gives an empty list.
QList<NotAFile> MakeNamesThatAreNotFiles(const QString& folder) {
    const QDir dir(folder);
    const QString fifo = fifoIn(folder);
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        return {};
    const QString linkToFifo = dir.filePath(QStringLiteral("link-to-fifo.ini"));
    const QString subfolder = dir.filePath(QStringLiteral("folder.ini"));
    const QString linkToZero = dir.filePath(QStringLiteral("link-to-zero.ini"));
    if (!QFile::link(fifo, linkToFifo) || !dir.mkdir(QStringLiteral("folder.ini")) ||
        !QFile::link(QStringLiteral("/dev/zero"), linkToZero))
        return {};
    return {{QStringLiteral("a FIFO"), fifo},
            {QStringLiteral("a link to a FIFO"), linkToFifo},
            {QStringLiteral("a folder"), subfolder},
            {QStringLiteral("a link to /dev/zero"), linkToZero}};
}

void ReleaseFifoReaders(const QString& folder) {
    // O_NONBLOCK keeps this from waiting for a reader. With no reader present, open fails and
    // nothing happens. Otherwise the open and close let a waiting reader's open return, and that
    // reader then reads end of file.
    const int writer = ::open(QFile::encodeName(fifoIn(folder)).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
}

QString WhatStandsAt(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // lstat reports a link as a link, not as its target. The target is then described by recursing
    // on it.
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("link to %1 (%2)")
            .arg(QFile::symLinkTarget(path), WhatStandsAt(QFile::symLinkTarget(path)));
    // Permission, setuid, setgid and sticky bits in octal. For example, the FIFO made with 0600
    // prints "FIFO 600".
    const QString mode = QString::number(info.st_mode & 07777, 8);
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("FIFO %1").arg(mode);
    if (S_ISCHR(info.st_mode))
        return QStringLiteral("device %1 %2").arg(quint64(info.st_rdev)).arg(mode);
    // Hidden and system entries are listed too, so anything written into the folder shows up.
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder %1 [%2]")
            .arg(mode, QDir(path)
                           .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                           .join(QLatin1Char(' ')));
    // Every kind not matched above is reported this way, with its size.
    return QStringLiteral("file %1 of %2 bytes").arg(mode).arg(qint64(info.st_size));
}

} // namespace qvn::test
