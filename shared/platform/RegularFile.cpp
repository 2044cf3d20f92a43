#include "RegularFile.h"

#include <QFile>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvn {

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

RegularFileRead::Status missingOrFailed(int error) {
    return error == ENOENT ? RegularFileRead::Status::Missing : RegularFileRead::Status::Failed;
}

} // namespace

RegularFileRead ReadRegularFile(const QString& path, qint64 maxBytes) {
    using Status = RegularFileRead::Status;
    // What the name leads to, after its links, before anything is opened: opening a device can
    // act on it, and opening a FIFO waits.
    const QByteArray native = QFile::encodeName(path);
    struct stat named {};
    if (::stat(native.constData(), &named) != 0)
        return {missingOrFailed(errno), {}};
    if (!S_ISREG(named.st_mode))
        return {Status::NotRegular, {}};
    // Without waiting, and checked again on what was opened: something else may have been put
    // under the name since.
    const Descriptor file(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return {missingOrFailed(errno), {}};
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        return {Status::Failed, {}};
    if (!S_ISREG(opened.st_mode))
        return {Status::NotRegular, {}};
    // A file over the bound is refused before it is read into memory; one that grows while it is
    // read is caught by the bound of the read.
    if (opened.st_size > maxBytes)
        return {Status::TooLarge, {}};
    std::optional<QByteArray> bytes = readBounded(file.get(), opened.st_size, maxBytes);
    if (!bytes)
        return {Status::Failed, {}};
    if (bytes->size() > maxBytes)
        return {Status::TooLarge, {}};
    return {Status::Ok, std::move(*bytes)};
}

} // namespace qvn
