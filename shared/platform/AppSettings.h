#pragma once

#include <QString>
#include <QVariant>

// The few values the programs keep between runs (operator accounts, homepage address). Each has
// a default built into the program; nothing else is stored.
//
// The settings file is read only when it is a regular file (a link to one is followed) of at most
// 1 MiB, opened without waiting. Anything else under its name (a FIFO, a device, a folder), or a
// file that cannot be read, is reported once, by a trace line, and left alone: the built-in values
// hold for the rest of the run and nothing is written to it. No file means the built-in values.
// Every write replaces the file whole, readable by its owner alone (0600), and makes any folder it
// needs for its owner alone (0700), whatever the umask: the file holds password hashes. A write
// that fails (a link whose target cannot be made, a folder that cannot be) says why, by a trace
// line.
namespace qvn {

class AppSettings {
public:
    // The stored value of key, or fallback when none is stored.
    static QVariant value(const QString& key, const QVariant& fallback);
    // Whether the change was stored.
    static bool setValue(const QString& key, const QVariant& value);
    static bool remove(const QString& key);

    // Keeps the settings in the INI file at path instead of the user's settings (tests, and
    // an administrator who wants a file of their own). An empty path goes back to the default.
    static void useFile(const QString& path);
    static QString fileName();
    // Why the settings file is left alone in this run; empty while it is used.
    static QString problem();
};

} // namespace qvn
