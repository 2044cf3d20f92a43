#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// A workbook that "Save File" wrote, read back from its zip parts with the unzip command, so a
// test sees the cells as a spreadsheet program would.
namespace qvn::test {

// One cell as the workbook stores it: its type ("s" shared string, "n" number), its value
// (strings resolved) and the number format its style gives ("" for the general format).
struct StoredCell {
    QString type;
    QString value;
    QString format;
};

// The first worksheet of the workbook at path.
class StoredWorkbook {
public:
    explicit StoredWorkbook(const QString& path);

    QMap<QString, StoredCell> cells; // by reference, "A1"
    QMap<int, double> columnWidths;  // by column number from 1, only columns given a width

    // The text the cell at reference gives back in the grid's own form: a string as it is, a
    // number in its shortest form (with zeros in front up to the width of a format like "000"),
    // a day with the yyyy/mm/dd format as yyyy-mm-dd, "" when absent.
    QString readBack(const QString& reference) const;

    // Each record cell (row 3 on, column A on) that does not read back as the grid text it was
    // written from, as "B5 reads '30.12' for '30.120'". rows are the grid's record rows, columns
    // the sheet columns.
    QStringList recordsDifferingFrom(const QList<QStringList>& rows, int columns) const;

private:
    QByteArray part(const QString& member) const;
    void readStrings();
    void readFormats();
    void readSheet();

    QString path;
    QStringList strings;
    QStringList styleFormats;
};

} // namespace qvn::test
