#include "FirmwareFiles.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvn::udp {

namespace {

constexpr qint64 ReadChunk = 64 * 1024;

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

// Reads to the end or until more than maxBytes came; nothing on a read error.
std::optional<QByteArray> readBounded(int fd, qint64 expected, qint64 maxBytes) {
    QByteArray bytes;
    bytes.reserve(qsizetype(qMin(expected, maxBytes) + 1));
    char chunk[ReadChunk];
    while (bytes.size() <= maxBytes) {
        const qint64 want = qMin<qint64>(ReadChunk, maxBytes + 1 - bytes.size());
        const ssize_t got = ::read(fd, chunk, size_t(want));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(chunk, qsizetype(got));
    }
    return bytes;
}

} // namespace

std::optional<QString> OperatorFirmwareFiles::choose() {
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                                      QStringLiteral("*.hex (*.hex)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

FirmwareFileSource::Read OperatorFirmwareFiles::read(const QString& path, qint64 maxBytes) {
    // Only a regular file, after its links: a device such as /dev/zero never ends, and opening a
    // FIFO waits for a writer, with the whole window frozen meanwhile.
    const QByteArray native = QFile::encodeName(path);
    struct stat named {};
    if (::stat(native.constData(), &named) != 0 || !S_ISREG(named.st_mode))
        return {};
    // Without waiting, and checked again on what was opened: something else may have been put
    // under the name since.
    const Descriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return {};
    // A file too large to send is refused before it is read into memory; one that grows while
    // it is read is caught by the bound of the read.
    Read result;
    if (opened.st_size > maxBytes) {
        result.status = Read::Status::TooLarge;
        return result;
    }
    std::optional<QByteArray> bytes = readBounded(file.get(), opened.st_size, maxBytes);
    if (!bytes)
        return {};
    result.status = bytes->size() > maxBytes ? Read::Status::TooLarge : Read::Status::Ok;
    if (result.status == Read::Status::Ok)
        result.bytes = std::move(*bytes);
    return result;
}

} // namespace qvn::udp
