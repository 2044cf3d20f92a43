/*
 * Reads a workbook written by the export back into memory. It pipes each zip member out through
 * the unzip command and parses its XML with QXmlStreamReader. Shared strings and style number
 * formats are loaded first, so that each sheet cell can resolve its text and format. readBack then
 * turns a stored cell into the text the grid showed, and recordsDifferingFrom compares every
 * record cell against the grid rows.
 */
#include "StoredWorkbook.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace qvn::test {

// The order is needed: readSheet looks cells up in strings and styleFormats, and with either still
// empty every shared string or format would read as "".
StoredWorkbook::StoredWorkbook(const QString& path) : path(path) {
    readStrings();
    readFormats();
    readSheet();
}

// Each call starts a new unzip -p process that writes the member to standard output. A failed or
// absent member records a test failure, but the output is still returned, possibly empty, and the
// reader then finds no elements.
QByteArray StoredWorkbook::part(const QString& member) const {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    EXPECT_TRUE(unzip.waitForFinished()) << "unzip " << member.toStdString();
    EXPECT_EQ(unzip.exitCode(), 0) << "unzip " << member.toStdString();
    return unzip.readAllStandardOutput();
}

void StoredWorkbook::readStrings() {
    QXmlStreamReader xml(part(QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        // Each si starts a new entry and every t inside it is appended, so a string stored in
        // several runs reads whole.
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << QString();
        else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            strings.last() += xml.readElementText();
    }
}

void StoredWorkbook::readFormats() {
    QMap<int, QString> codes;
    // This is set on cellXfs's start tag and cleared on its end tag, so only xf entries inside
    // cellXfs are counted and styleFormats lines up with a cell's style index s.
    bool inCellXfs = false;
    QXmlStreamReader xml(part(QStringLiteral("xl/styles.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            codes[xml.attributes().value("numFmtId").toInt()] =
                xml.attributes().value("formatCode").toString();
        else if (xml.name() == QLatin1String("cellXfs"))
            inCellXfs = xml.isStartElement();
        else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf"))
            styleFormats << codes.value(xml.attributes().value("numFmtId").toInt());
    }
}

void StoredWorkbook::readSheet() {
    QXmlStreamReader xml(part(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString reference;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("col")) {
            // A col spans min to max inclusive: min 2, max 4, width 12 gives columns 2, 3 and 4
            // the width 12.
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                columnWidths[c] = a.value("width").toDouble();
        } else if (xml.name() == QLatin1String("c")) {
            // The reference is kept so that the v element that follows fills this same cell.
            reference = a.value("r").toString();
            StoredCell& cell = cells[reference];
            cell.type = a.hasAttribute("t") ? a.value("t").toString() : QStringLiteral("n");
            // A cell without s reads style 0, and a built-in numFmtId with no numFmt entry gives
            // "".
            cell.format = styleFormats.value(a.value("s").toInt());
        } else if (xml.name() == QLatin1String("v")) {
            StoredCell& cell = cells[reference];
            cell.value = xml.readElementText();
            // A shared string's value is an index: "4" becomes strings[4], and an index out of
            // range gives "".
            if (cell.type == QLatin1String("s"))
                cell.value = strings.value(cell.value.toInt());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

// An absent cell comes back default-constructed, with an empty type that is not "n", so it reads
// "".
QString StoredWorkbook::readBack(const QString& reference) const {
    const StoredCell cell = cells.value(reference);
    if (cell.type != QLatin1String("n"))
        return cell.value;
    if (cell.format == QLatin1String("yyyy/mm/dd"))
        return QDate(1899, 12, 30).addDays(cell.value.toLongLong()).toString(QStringLiteral("yyyy-MM-dd"));
    // With 15 significant digits and 'g', trailing zeros drop: a stored 30.12 reads "30.12".
    const QString shortest = QString::number(cell.value.toDouble(), 'g', 15);
    // "000": at least that many digits, zeros in front.
    static const QRegularExpression zeros(QStringLiteral("^0+$"));
    // Value 1 under format "000" gives "1", which is padded to "001".
    if (zeros.match(cell.format).hasMatch() && shortest.size() < cell.format.size())
        return QString(cell.format.size() - shortest.size(), QLatin1Char('0')) + shortest;
    return shortest;
}

QStringList StoredWorkbook::recordsDifferingFrom(const QList<QStringList>& rows, int columns) const {
    // Row 1 holds the title and row 2 the header.
    constexpr int FirstRecordRow = 3;
    QStringList differences;
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            // With c 1 and r 2 this gives "B5".
            const QString reference = QChar(u'A' + c) + QString::number(FirstRecordRow + r);
            // A row shorter than columns gives "", which matches an absent stored cell.
            const QString grid = rows[r].value(c);
            const QString stored = readBack(reference);
            if (stored != grid)
                differences << QStringLiteral("%1 reads '%2' for '%3'").arg(reference, stored, grid);
        }
    }
    return differences;
}

} // namespace qvn::test
