/*
 * Creates a symbolic link to a device path and removes it on destruction. It replaces only an
 * existing symbolic link, and on removal deletes the link only if it still points at the target it
 * was made with.
 */
#include "PortSymlink.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

namespace {
QString ErrnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

PortSymlink::~PortSymlink() {
    remove();
}

bool PortSymlink::create(const QString& linkPath, const QString& targetPath, QString* error) {
    const QByteArray link = QFile::encodeName(linkPath);
    struct stat existing {};
    // lstat examines the name itself without following it; if nothing exists there, the link is
    // simply created.
    if (lstat(link.constData(), &existing) == 0) {
        if (!S_ISLNK(existing.st_mode)) {
            *error = QStringLiteral("%1 exists and is not a symbolic link; not replacing it").arg(linkPath);
            return false;
        }
        if (unlink(link.constData()) != 0) {
            *error = QStringLiteral("cannot remove the old link %1: %2").arg(linkPath, ErrnoText());
            return false;
        }
    }
    if (symlink(QFile::encodeName(targetPath).constData(), link.constData()) != 0) {
        *error = QStringLiteral("cannot create the link %1: %2").arg(linkPath, ErrnoText());
        return false;
    }
    m_linkPath = linkPath;
    m_targetPath = targetPath;
    return true;
}

void PortSymlink::remove() {
    // An object that created nothing, or has already removed its link, has nothing to do here.
    if (m_linkPath.isEmpty())
        return;
    // Another simulator may have taken the name over since; its link is not ours to remove.
    if (QFile::symLinkTarget(m_linkPath) == m_targetPath)
        QFile::remove(m_linkPath);
    // Clearing the path makes a second call, such as the destructor's after an earlier remove, do
    // nothing.
    m_linkPath.clear();
}

} // namespace sim
