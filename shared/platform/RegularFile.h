#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Reading a file that has to be a plain file (a firmware image, the settings): only a regular file
// is read (a link to one is followed), opened without waiting and never more than a bound. A
// device such as /dev/zero never ends, opening a FIFO waits for a writer with the whole program
// frozen meanwhile, and a folder holds no bytes: each is turned away at once.
namespace qvn {

struct RegularFileRead {
    enum class Status {
        Ok,         // bytes holds the whole file
        Missing,    // nothing under the name (a dangling link included)
        NotRegular, // a FIFO, a device, a folder or a socket, or a link to one
        TooLarge,   // more than the bound
        Failed,     // could not be opened or read (permissions, I/O)
    };
    Status status = Status::Failed;
    QByteArray bytes;
};

RegularFileRead ReadRegularFile(const QString& path, qint64 maxBytes);

} // namespace qvn
