#pragma once

#include <QList>
#include <QString>

// Names under which something other than a regular file stands, for the code that must read only
// regular files and never wait on one: a FIFO, a link to it, a folder, a link to /dev/zero.
namespace qvn::test {

struct NotAFile {
    QString what; // for the failure messages
    QString path;
};

// Makes each of them in folder (a folder of the test's own).
QList<NotAFile> MakeNamesThatAreNotFiles(const QString& folder);

// Lets go every reader waiting in open() on the FIFO MakeNamesThatAreNotFiles made in folder: a
// writer comes and goes, and the reader reads the end of the data.
void ReleaseFifoReaders(const QString& folder);

// What stands at path, told closely enough to see that nothing was written over it: its kind and
// mode, a link's target, a folder's entries.
QString WhatStandsAt(const QString& path);

} // namespace qvn::test
