#pragma once

#include <QString>
#include <QVariant>

// The few values the programs keep between runs (operator accounts, homepage address). Each has
// a default built into the program; nothing else is stored. Every write leaves the file 0600
// and any folder it had to make 0700, whatever the umask: the file holds password hashes.
namespace qvn {

class AppSettings {
public:
    // The stored value of key, or fallback when none is stored.
    static QVariant value(const QString& key, const QVariant& fallback);
    static void setValue(const QString& key, const QVariant& value);
    static void remove(const QString& key);

    // Keeps the settings in the INI file at path instead of the user's settings (tests, and
    // an administrator who wants a file of their own). An empty path goes back to the default.
    static void useFile(const QString& path);
    static QString fileName();
};

} // namespace qvn
