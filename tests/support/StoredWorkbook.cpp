#include "StoredWorkbook.h"

#include <QProcess>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace qvn::test {

StoredWorkbook::StoredWorkbook(const QString& path) : path(path) {
    readStrings();
    readFormats();
    readSheet();
}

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
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << QString();
        else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            strings.last() += xml.readElementText();
    }
}

void StoredWorkbook::readFormats() {
    QMap<int, QString> codes;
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
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                columnWidths[c] = a.value("width").toDouble();
        } else if (xml.name() == QLatin1String("c")) {
            reference = a.value("r").toString();
            StoredCell& cell = cells[reference];
            cell.type = a.hasAttribute("t") ? a.value("t").toString() : QStringLiteral("n");
            cell.format = styleFormats.value(a.value("s").toInt());
        } else if (xml.name() == QLatin1String("v")) {
            StoredCell& cell = cells[reference];
            cell.value = xml.readElementText();
            if (cell.type == QLatin1String("s"))
                cell.value = strings.value(cell.value.toInt());
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
}

} // namespace qvn::test
