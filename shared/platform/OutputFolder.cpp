#include "OutputFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace qvn {

QString OutputFolder() {
    return ChooseOutputFolder(QCoreApplication::applicationDirPath(),
                              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                              FolderIsWritable);
}

QString ChooseOutputFolder(const QString& programFolder, const QString& documentsFolder,
                           const FolderTest& writable) {
    if (!programFolder.isEmpty() && writable(programFolder))
        return programFolder;
    // A documents folder that cannot be created is still the answer: the save that follows
    // then fails with an error that names it.
    QDir().mkpath(documentsFolder);
    return documentsFolder;
}

bool FolderIsWritable(const QString& folder) {
    if (folder.isEmpty() || !QDir(folder).exists())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".qvn-probe-XXXXXX")));
    return probe.open(); // removed again when probe goes
}

} // namespace qvn
