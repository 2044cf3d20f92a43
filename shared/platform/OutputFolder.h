#pragma once

#include <QString>

#include <functional>

// Where the consoles put the files they write (exported workbooks, data logs).
namespace qvn {

// The program's folder when it can be written, otherwise the user's documents folder (created
// when missing). Also declared by shared/history/HistoryExport.h for the history windows.
QString OutputFolder();

using FolderTest = std::function<bool(const QString& folder)>;

// The choice behind OutputFolder(): programFolder when it is not empty and writable says so,
// otherwise documentsFolder, which is created when missing.
QString ChooseOutputFolder(const QString& programFolder, const QString& documentsFolder,
                           const FolderTest& writable);

// Whether a file can be created in folder, found by creating (and removing) one: permission
// bits alone do not tell, for instance on a read-only mount or for root.
bool FolderIsWritable(const QString& folder);

} // namespace qvn
