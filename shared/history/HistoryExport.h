#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// "Save File" of the history windows: the downloaded grid as a spreadsheet workbook (xlsx),
// written directly; no spreadsheet program is involved.
namespace qvn {

struct HistorySheet {
    QString title;           // cell A1
    QStringList header;      // row 2, grid column c in sheet column c + 1
    QList<QStringList> rows; // rows 3 on, one per record received; column 0 its record number
    int columns = 0;         // sheet columns written per row; cells past a row's texts stay empty
};

struct HistoryExportResult {
    QString path;  // the file written, or the one that could not be
    QString error; // empty on success
    bool ok() const { return error.isEmpty(); }
};

// Where the consoles put the files they write (exported workbooks, data logs): the program's
// folder when it can be written, otherwise the user's documents folder.
QString OutputFolder();

// Writes sheet to a new file in folder named namePrefix + hhmmss of `at` + nameSuffix + ".xlsx"
// ("QVN-7180 Alarm Log(" "093007" ")"); while that name is taken, "_2", "_3", ... go before the
// extension, so no earlier export is ever overwritten.
HistoryExportResult HistoryExportWorkbook(const HistorySheet& sheet, const QString& folder,
                                          const QString& namePrefix, const QString& nameSuffix,
                                          const QDateTime& at);

} // namespace qvn
