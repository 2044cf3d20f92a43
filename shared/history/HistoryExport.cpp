/*
 * Exports a history grid to a new .xlsx workbook with libxlsxwriter: the title in A1, the header
 * in row 2, then one record per row. Each cell is typed by ClassifySheetCell, or by
 * ClassifyRecordNumber in the record number column. The file name joins the prefix, the local time
 * of day and the suffix. HistoryExportWorkbook opens a fresh file, closes its handle, lets
 * writeWorkbook fill it by name, and publishes it only after that succeeds. Any failure becomes an
 * error text that names the target path.
 */
#include "HistoryExport.h"

#include "shared/history/SheetCell.h"
#include "shared/platform/FreshFilePath.h"
#include "shared/platform/OutputFolder.h" // defines the header's OutputFolder()
#include "shared/text/Serfunc.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <vector>

namespace qvn {

namespace {

// Sheet rows and columns counted from 0, as the library counts them.
constexpr lxw_row_t TitleRow = 0;
// HeaderRow 1 and FirstRecordRow 2 are the rows the spreadsheet shows as 2 and 3.
constexpr lxw_row_t HeaderRow = 1;
constexpr lxw_row_t FirstRecordRow = 2;
constexpr int RecordNumberColumn = 0; // "Ord"

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Only the time of day, after conversion to local time, goes into the name; the date does not.
QString exportName(const QString& prefix, const QString& suffix, const QDateTime& at) {
    const QTime time = at.toLocalTime().time();
    const QByteArray hhmmss =
        IntToZeroPad(time.hour(), 2) + IntToZeroPad(time.minute(), 2) + IntToZeroPad(time.second(), 2);
    return prefix + QString::fromLatin1(hhmmss) + suffix + QStringLiteral(".xlsx");
}

// Fills one workbook; the first library error ends it. Column widths come from the texts of
// the header and the records only: the title in A1 may run over the columns beside it.
class SheetWriter {
public:
    // Widths are tracked for columns 0 to columns - 1, and for none when the count is negative. A
    // failed worksheet or date format allocation is stored as the error, so every later write and
    // fitColumns does nothing.
    SheetWriter(lxw_workbook* book, int columns)
        : book(book), sheet(workbook_add_worksheet(book, nullptr)), dateFormat(workbook_add_format(book)),
          widestUnits(std::size_t(std::max(columns, 0)), 0) {
        if (dateFormat)
            format_set_num_format(dateFormat, "yyyy/mm/dd");
        if (!sheet || !dateFormat)
            error = LXW_ERROR_MEMORY_MALLOC_FAILED;
    }

    // With fitsWidth false a cell is kept out of the column widths. An empty cell writes nothing
    // and does not widen its column.
    void write(lxw_row_t row, lxw_col_t column, const SheetCell& cell, bool fitsWidth) {
        if (error != LXW_NO_ERROR)
            return;
        switch (cell.kind) {
        case SheetCell::Kind::Empty:
            return;
        case SheetCell::Kind::Number: {
            // If its format cannot be allocated, numberFormat sets error and the number is not
            // written.
            lxw_format* format = numberFormat(cell);
            if (error == LXW_NO_ERROR)
                error = worksheet_write_number(sheet, row, column, cell.number, format);
            break;
        }
        case SheetCell::Kind::Date: {
            // Only the date is written. The time fields are zero, and dateFormat shows the cell as
            // year/month/day.
            lxw_datetime date{cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
            error = worksheet_write_datetime(sheet, row, column, &date, dateFormat);
            break;
        }
        case SheetCell::Kind::Text:
            error = worksheet_write_string(sheet, row, column, cell.text.toUtf8().constData(), nullptr);
            break;
        }
        // The width counts the cell as shown, in DisplayUnits, and keeps the widest cell of each
        // column.
        if (fitsWidth && column < widestUnits.size())
            widestUnits[column] = std::max(widestUnits[column], DisplayUnits(cell.shown()));
    }

    void fitColumns() {
        // Stops at the first failed width setting. Columns that no record or header text reached
        // keep the default width.
        for (lxw_col_t column = 0; column < widestUnits.size() && error == LXW_NO_ERROR; ++column) {
            if (widestUnits[column] > 0) // an empty column keeps the default width
                error =
                    worksheet_set_column(sheet, column, column, ColumnWidthFor(widestUnits[column]), nullptr);
        }
    }

    lxw_error result() const { return error; }

private:
    // The workbook format that shows cell's number as the grid does; one per format text, as the
    // library keeps every format it is given. nullptr: the general format.
    lxw_format* numberFormat(const SheetCell& cell) {
        const QString code = cell.numberFormat();
        if (code.isEmpty())
            return nullptr;
        // try_emplace adds a null placeholder once per format text, so each text gets one workbook
        // format. Later cells with the same text reuse it.
        auto [at, added] = numberFormats.try_emplace(code, nullptr);
        if (added) {
            at->second = workbook_add_format(book);
            if (at->second)
                format_set_num_format(at->second, code.toLatin1().constData());
            else
                error = LXW_ERROR_MEMORY_MALLOC_FAILED;
        }
        return at->second;
    }

    lxw_workbook* book;
    std::map<QString, lxw_format*> numberFormats;
    lxw_worksheet* sheet;
    lxw_format* dateFormat;
    std::vector<int> widestUnits;
    lxw_error error = LXW_NO_ERROR;
};

// Writes the workbook to path; an empty text on success, else what went wrong.
QString writeWorkbook(const HistorySheet& sheet, const QString& path) {
    // QFile::encodeName gives the path in the local 8-bit encoding that the C library's open
    // expects.
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));

    SheetWriter writer(book, sheet.columns);
    // Texts beyond sheet.columns are dropped, and the cells past the end of a shorter row stay
    // empty.
    const auto writeRow = [&](lxw_row_t row, const QStringList& texts, bool record) {
        const int count = std::min<int>(sheet.columns, int(texts.size()));
        for (int c = 0; c < count; ++c) {
            const bool recordNumber = record && c == RecordNumberColumn;
            writer.write(row, lxw_col_t(c),
                         recordNumber ? ClassifyRecordNumber(texts[c]) : ClassifySheetCell(texts[c]), true);
        }
    };
    writeRow(HeaderRow, sheet.header, false);
    for (qsizetype r = 0; r < sheet.rows.size(); ++r)
        writeRow(FirstRecordRow + lxw_row_t(r), sheet.rows[r], true);
    writer.fitColumns();
    // The title is written last, with fitsWidth false. The widths are already set, so the title
    // cannot widen column A.
    writer.write(TitleRow, 0, ClassifySheetCell(sheet.title), false);

    if (const lxw_error error = writer.result(); error != LXW_NO_ERROR) {
        lxw_workbook_free(book); // nothing is written
        return QString::fromUtf8(lxw_strerror(error));
    }
    // workbook_close writes the file and frees the workbook, so the workbook is not freed again
    // here.
    if (const lxw_error error = workbook_close(book); error != LXW_NO_ERROR)
        return QString::fromUtf8(lxw_strerror(error));
    return {};
}

} // namespace

HistoryExportResult HistoryExportWorkbook(const HistorySheet& sheet, const QString& folder,
                                          const QString& namePrefix, const QString& nameSuffix,
                                          const QDateTime& at) {
    FreshFile file(folder, exportName(namePrefix, nameSuffix, at));
    HistoryExportResult result{file.path(), {}};
    const auto fail = [&](const QString& why) {
        result.error = QStringLiteral("Cannot write workbook \"%1\". %2").arg(nativePath(result.path), why);
        return result;
    };

    if (!file.open())
        return fail(file.errorString());
    // The handle is closed so that the library can open partPath by name itself. Publishing
    // happens only after writeWorkbook returns no error.
    file.part().close(); // the library writes the file by its name
    if (const QString why = writeWorkbook(sheet, file.partPath()); !why.isEmpty())
        return fail(why);
    const bool published = file.publish();
    // The path is read again after publish, so the result and any error text name the path as
    // FreshFile reports it then.
    result.path = file.path();
    return published ? result : fail(file.errorString());
}

} // namespace qvn
