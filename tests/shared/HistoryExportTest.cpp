#include "shared/history/HistoryExport.h"
#include "shared/history/SheetCell.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/StoredWorkbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <span>

namespace qvn {
namespace {

using test::StoredCell;
using test::StoredWorkbook;

const QDateTime ExportMoment(QDate(2025, 6, 16), QTime(9, 3, 7));
const QString AlarmPrefix = QStringLiteral("QVN-7180 Alarm Log(");
const QString Close = QStringLiteral(")");

// 2025-06-16 and 2025-06-15 as workbook day numbers (days since 1899-12-30).
const QString June16 = QStringLiteral("45824");
const QString June15 = QStringLiteral("45823");

// One alarm log download of two records as the window's grid holds it.
HistorySheet alarmSheet() {
    HistorySheet sheet;
    sheet.title = QStringLiteral("QVN-7180 Alarm Log Data");
    sheet.header = QStringList{"Ord",   "DATE",   "TIME",   "AC(V)", "DC(V)", "LC(A)",
                               "BC(A)", "BT1(C)", "BT2(C)", "RT(C)", "Alarm"};
    sheet.rows = {
        {"001", "2025-06-16", "09:05:00", "230 V", "54.3 V", "012 A", "-12 A", "+25 C", "+26 C", "+30 C",
         QStringLiteral("AC 입력 이상 Recov")},
        {"002", "2025-06-15", "23:59:59", "005 V", "05.7 V", "000 A", "+0 A", "+0 C", "-5 C", "+125 C",
         " Recov"},
    };
    sheet.columns = 15;
    return sheet;
}

// Every file in folder, hidden ones (half-written parts) included.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

void expectText(const StoredWorkbook& book, const QString& reference, const QString& text) {
    const StoredCell cell = book.cells.value(reference);
    EXPECT_EQ(cell.type, QStringLiteral("s")) << reference.toStdString();
    EXPECT_EQ(cell.value, text) << reference.toStdString();
}

void expectNumber(const StoredWorkbook& book, const QString& reference, const QString& value,
                  const QString& format = {}) {
    const StoredCell cell = book.cells.value(reference);
    EXPECT_EQ(cell.type, QStringLiteral("n")) << reference.toStdString();
    EXPECT_EQ(cell.value, value) << reference.toStdString();
    EXPECT_EQ(cell.format, format) << reference.toStdString();
}

TEST(HistoryExportWorkbook, TitleHeaderAndOneRowPerRecord) {
    QTemporaryDir dir;
    const HistorySheet sheet = alarmSheet();

    const HistoryExportResult result =
        HistoryExportWorkbook(sheet, dir.path(), AlarmPrefix, Close, ExportMoment);

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const StoredWorkbook book(result.path);
    expectText(book, "A1", sheet.title);
    const QString columns = QStringLiteral("ABCDEFGHIJK");
    for (int c = 0; c < columns.size(); ++c)
        expectText(book, columns[c] + QStringLiteral("2"), sheet.header[c]);

    // Dates as days with the yyyy/mm/dd format, plain numbers as numbers, the rest as text; the
    // record number shows its zeros, as the grid does.
    expectNumber(book, "A3", "1", "000");
    EXPECT_EQ(book.readBack("A3"), QStringLiteral("001"));
    expectNumber(book, "B3", June16, "yyyy/mm/dd");
    expectText(book, "C3", "09:05:00");
    expectText(book, "D3", "230 V");
    expectText(book, "E3", "54.3 V");
    expectText(book, "G3", "-12 A");
    expectText(book, "H3", "+25 C");
    expectText(book, "K3", QStringLiteral("AC 입력 이상 Recov"));
    expectNumber(book, "A4", "2", "000");
    expectNumber(book, "B4", June15, "yyyy/mm/dd");
    expectText(book, "K4", " Recov");

    // The title, 11 header cells and 11 cells per record: nothing past column K or row 4.
    EXPECT_EQ(book.cells.size(), 1 + 11 + 2 * 11);
}

TEST(HistoryExportWorkbook, EventLogNumbersAreNumbersAndAddressesStayText) {
    QTemporaryDir dir;
    HistorySheet sheet;
    sheet.title = QStringLiteral("QVN-7180 Event Log Data");
    sheet.header = QStringList{"Ord", "DATE", "TIME", "Set", "Event1", "Event2", "Event3", "Value"};
    sheet.rows = {
        {"001", "2025-06-16", "09:05:00", "3", "12", "0", "1", "-5"},
        {"002", "2025-06-16", "09:06:00", "TCP/IP", "Operate Set", "ACL Set", "ACL IP1 END2", "30.120"},
        {"003", "2025-06-16", "09:07:00", "TCP/IP", "Operate Set", "ACL Set", "Device ID2", "0123"}};
    sheet.columns = 8;

    const HistoryExportResult result =
        HistoryExportWorkbook(sheet, dir.path(), QStringLiteral("QVN-7180 Event Log("), Close, ExportMoment);

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const StoredWorkbook book(result.path);
    expectText(book, "A1", sheet.title);
    expectText(book, "H2", "Value");
    expectNumber(book, "B3", June16, "yyyy/mm/dd");
    expectNumber(book, "E3", "12");
    expectNumber(book, "H3", "-5");
    expectNumber(book, "A4", "2", "000");
    expectText(book, "H4", "30.120"); // its zero is an address octet's
    expectText(book, "H5", "0123");
    EXPECT_EQ(book.cells.size(), 1 + 8 + 3 * 8);
}

// The widths follow the header and the records; the title in A1 runs over its neighbours
// instead of widening column A, and the data log's empty column K keeps the default width.
TEST(HistoryExportWorkbook, ColumnsFitTheirTextsButNotTheTitle) {
    QTemporaryDir dir;
    HistorySheet sheet = alarmSheet();
    sheet.header.removeLast();
    for (QStringList& row : sheet.rows)
        row.removeLast();
    sheet.rows[0][9] = QStringLiteral("+30 C 온도");

    const HistoryExportResult result =
        HistoryExportWorkbook(sheet, dir.path(), AlarmPrefix, Close, ExportMoment);

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const StoredWorkbook book(result.path);
    EXPECT_LT(book.columnWidths.value(1), 8.43); // "Ord" and the numbers 1, 2
    EXPECT_GT(book.columnWidths.value(2), 10);   // 2025/06/16
    // Six characters and two Hangul ones fill as many cells as the ten of 2025/06/16.
    EXPECT_EQ(book.columnWidths.value(10), book.columnWidths.value(2));
    EXPECT_FALSE(book.columnWidths.contains(11));
}

// A grid text and the workbook cell it becomes.
struct SheetCellCase {
    QString text;
    SheetCell::Kind kind;
    QString shown;
};

void expectCells(SheetCell (*classify)(const QString&), std::span<const SheetCellCase> cases) {
    for (const SheetCellCase& c : cases) {
        const SheetCell cell = classify(c.text);
        EXPECT_EQ(cell.kind, c.kind) << c.text.toStdString();
        EXPECT_EQ(cell.shown(), c.shown) << c.text.toStdString();
    }
}

// A cell is a number only when the sheet shows the grid's text back; zeros that carry meaning
// (address octets, device IDs) and signs or padding the number would drop keep it text.
TEST(SheetCells, OnlyTextsANumberGivesBackBecomeNumbers) {
    using Kind = SheetCell::Kind;
    const SheetCellCase cases[] = {
        {"", Kind::Empty, ""},
        {"12", Kind::Number, "12"},
        {"-5", Kind::Number, "-5"},
        {"0", Kind::Number, "0"},
        {"54.3", Kind::Number, "54.3"},
        {"30.12", Kind::Number, "30.12"},
        {"0.5", Kind::Number, "0.5"},
        {"-0.05", Kind::Number, "-0.05"},
        {"20109", Kind::Number, "20109"},
        {"123456789012345", Kind::Number, "123456789012345"},
        {"0.12345678901234", Kind::Number, "0.12345678901234"},
        {"30.120", Kind::Text, "30.120"}, // octets 30 and 120
        {"30.60", Kind::Text, "30.60"},
        {"0123", Kind::Text, "0123"}, // a device ID group
        {"001", Kind::Text, "001"},
        {"05.7", Kind::Text, "05.7"},
        {"+12", Kind::Text, "+12"},
        {"-0", Kind::Text, "-0"},
        {".5", Kind::Text, ".5"},
        {"5.", Kind::Text, "5."},
        {"1e5", Kind::Text, "1e5"},
        {"0.00001", Kind::Text, "0.00001"},                   // a number would show as 1e-05
        {"1234567890123456", Kind::Text, "1234567890123456"}, // more digits than a number keeps
        {"0.1234567890123456", Kind::Text, "0.1234567890123456"},
        {QStringLiteral("١٢"), Kind::Text, QStringLiteral("١٢")}, // digits of another script
        {"2025-06-16", Kind::Date, "2025/06/16"},
        {"2025-02-30", Kind::Text, "2025-02-30"},
        {"54.3 V", Kind::Text, "54.3 V"},
        {"+12 A", Kind::Text, "+12 A"},
        {"09:05:00", Kind::Text, "09:05:00"},
        {"0x0001", Kind::Text, "0x0001"},
        {"1.2.3", Kind::Text, "1.2.3"},
        {" Recov", Kind::Text, " Recov"},
    };
    expectCells(ClassifySheetCell, cases);
}

// The record number column counts records: a number the sheet can sort by, shown with the
// grid's zeros.
TEST(SheetCells, RecordNumbersAreNumbersShownWithTheirZeros) {
    using Kind = SheetCell::Kind;
    const SheetCellCase cases[] = {
        {"001", Kind::Number, "001"},     {"000", Kind::Number, "000"}, {"1000", Kind::Number, "1000"},
        {"65535", Kind::Number, "65535"}, {"", Kind::Empty, ""},        {"Ord", Kind::Text, "Ord"},
        {"-01", Kind::Text, "-01"},
    };
    expectCells(ClassifyRecordNumber, cases);
    EXPECT_EQ(ClassifyRecordNumber(QStringLiteral("001")).numberFormat(), QStringLiteral("000"));
    EXPECT_EQ(ClassifyRecordNumber(QStringLiteral("1000")).numberFormat(), QStringLiteral("0000"));
    EXPECT_EQ(ClassifySheetCell(QStringLiteral("12")).numberFormat(), QString()) << "the general format";
}

// Rows from 1000 on keep all their digits; each width of the column has one format.
TEST(HistoryExportWorkbook, RecordNumbersKeepEveryDigit) {
    QTemporaryDir dir;
    HistorySheet sheet = alarmSheet();
    sheet.rows = {{"999", "2025-06-16"}, {"1000", "2025-06-16"}, {"1001", "2025-06-16"}};

    const HistoryExportResult result =
        HistoryExportWorkbook(sheet, dir.path(), AlarmPrefix, Close, ExportMoment);

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const StoredWorkbook book(result.path);
    expectNumber(book, "A3", "999", "000");
    expectNumber(book, "A4", "1000", "0000");
    EXPECT_EQ(book.recordsDifferingFrom(sheet.rows, 2), QStringList{});
}

TEST(SheetCells, HangulTakesTwoCharacterCells) {
    EXPECT_EQ(DisplayUnits(QStringLiteral("Alarm")), 5);
    EXPECT_EQ(DisplayUnits(QStringLiteral("이력 데이터")), 11);
    EXPECT_EQ(DisplayUnits(QStringLiteral("AC 입력")), 7);
}

TEST(HistoryExportFile, NameCarriesTheTimeOfDayInSixDigits) {
    struct Case {
        QTime at;
        QString prefix;
        QString suffix;
        QString name;
    };
    const Case cases[] = {
        {QTime(9, 3, 7), AlarmPrefix, Close, "QVN-7180 Alarm Log(090307).xlsx"},
        {QTime(0, 0, 0), QStringLiteral("QVN-7180 Event Log("), Close, "QVN-7180 Event Log(000000).xlsx"},
        {QTime(14, 5, 9), QStringLiteral("QVN-7180("), Close, "QVN-7180(140509).xlsx"}, // the UDP console's
        {QTime(23, 59, 59), QStringLiteral("QVN-7180("), Close, "QVN-7180(235959).xlsx"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const HistoryExportResult result = HistoryExportWorkbook(alarmSheet(), dir.path(), c.prefix, c.suffix,
                                                                 QDateTime(QDate(2025, 6, 16), c.at));
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(result.path, dir.filePath(c.name));
        EXPECT_EQ(filesIn(dir.path()), QStringList{c.name}); // no part left beside it
    }
}

TEST(HistoryExportFile, ExportsInOneSecondNeverOverwriteEachOther) {
    QTemporaryDir dir;
    HistorySheet first = alarmSheet();
    HistorySheet second = alarmSheet();
    second.title = QStringLiteral("second");

    const HistoryExportResult one =
        HistoryExportWorkbook(first, dir.path(), AlarmPrefix, Close, ExportMoment);
    const HistoryExportResult two =
        HistoryExportWorkbook(second, dir.path(), AlarmPrefix, Close, ExportMoment);

    ASSERT_TRUE(one.ok() && two.ok());
    EXPECT_EQ(one.path, dir.filePath("QVN-7180 Alarm Log(090307).xlsx"));
    EXPECT_EQ(two.path, dir.filePath("QVN-7180 Alarm Log(090307)_2.xlsx"));
    expectText(StoredWorkbook(one.path), "A1", first.title);
    expectText(StoredWorkbook(two.path), "A1", second.title);
}

TEST(HistoryExportFile, FolderThatCannotBeWrittenGivesAnErrorAndNoFile) {
    QTemporaryDir dir;
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    const QString folder = dir.filePath("plain/exports"); // its parent is a file, also for root

    const HistoryExportResult result =
        HistoryExportWorkbook(alarmSheet(), folder, AlarmPrefix, Close, ExportMoment);

    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains("QVN-7180 Alarm Log(090307).xlsx")) << result.error.toStdString();
    EXPECT_FALSE(QFile::exists(result.path));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"plain"});
}

TEST(HistoryExportFile, WorkbookTheLibraryRefusesLeavesNoFile) {
    QTemporaryDir dir;
    HistorySheet sheet = alarmSheet();
    sheet.rows[1][10] = QString(40000, QLatin1Char('x')); // longer than a cell may hold

    const HistoryExportResult result =
        HistoryExportWorkbook(sheet, dir.path(), AlarmPrefix, Close, ExportMoment);

    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.path, dir.filePath("QVN-7180 Alarm Log(090307).xlsx"));
    EXPECT_TRUE(filesIn(dir.path()).isEmpty()) << filesIn(dir.path()).join(' ').toStdString();
}

} // namespace
} // namespace qvn
