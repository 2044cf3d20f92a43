#pragma once

#include <QString>
#include <QTemporaryFile>

// The no-overwrite rule of the files the consoles write (data logs, exported workbooks).
namespace qvn {

// The path in folder for a new file called name: name itself while nothing of that name
// exists there, otherwise the first free of name with "_2", "_3", ... before its extension
// ("QVN-7180(090307)_2.xlsx"), so that no earlier file is ever overwritten.
QString FreshFilePath(const QString& folder, const QString& name);

// A new file in folder, written under a temporary name beside its own and given its fresh name
// only when complete: a half-written file never bears the name, and renaming never replaces a
// file, also not one that took the name while this one was written (it then takes the next).
class FreshFile {
public:
    FreshFile(const QString& folder, const QString& name);

    // The name the file gets (FreshFilePath), or got once published.
    const QString& path() const { return finalPath; }
    // Creates the temporary file, open for writing through part().
    bool open();
    QFile& part() { return temporary; }
    QString partPath() const { return temporary.fileName(); }
    // Closes the temporary file and gives it its name; when this fails (or is never called) the
    // temporary file is removed.
    bool publish();
    QString errorString() const;

private:
    QString folder;
    QString name;
    QString finalPath;
    QTemporaryFile temporary;
    QString renameError;
};

} // namespace qvn
