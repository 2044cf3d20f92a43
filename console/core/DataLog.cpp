/*
 * Builds the text of the data log and saves it. The header is built once: a legend of the alarm
 * bits, then a 106-dash rule and the column line. Each sample becomes one line stamped with the
 * controller's date and time, and the file name is stamped with the local time. SaveDataLog
 * encodes every line in code page 949 with CR LF and writes the whole buffer to a FreshFile in one
 * write. It returns the path together with an error text that stays empty on success.
 */
#include "DataLog.h"

#include "shared/platform/Clock.h"
#include "shared/platform/FreshFilePath.h"
#include "shared/platform/OutputFolder.h"
#include "shared/text/Cp949.h"

#include <QDir>

namespace qvn {

namespace {

// 21 dashes, the title, then 78 dashes: "Alarm1" gives a 105-character rule.
QByteArray titledRule(const char* title) {
    return QByteArray(21, '-') + title + QByteArray(78, '-');
}

QByteArray columnLine() {
    // Fourteen columns: Date/Time, then one column for each of the LogValueCount (13) value texts,
    // in the order SampleLine writes them.
    static constexpr const char* columns[] = {
        "    Date/Time; ", " ACV; ",   " DC Volt; ", " Batt Volt; ", " DC Amp; ", " Batt Amp; ", " BTemp1; ",
        " BTemp2; ",       " RTemp; ", " Alarm1; ",  " Alarm2; ",    " Alarm3; ", " Alarm4; ",   " Alarm5; "};
    QByteArray line;
    for (const char* column : columns)
        line += column;
    return line;
}

QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

const QByteArrayList& DataLogHeader() {
    // A function-local static, built on the first call and shared after that. Five rules, six
    // legend lines, the 106-dash rule and the column line make 13 lines.
    static const QByteArrayList header{
        titledRule("Alarm1"),
        "Alarm1 //0x0001 : AC_OV,    0x0002 : AC_UV,   0x0004 : AC_NFB_OFF ",
        titledRule("Alarm2"),
        "Alarm2 //0x0001 : DC_OV,    0x0002 : DC_UV,   0x0004 : DC_OC,   0x0008 : DC_OVP ",
        "           //0x0010 : LOAD_NFB1_OFF, 0x0020 : LOAD_NFB2_OFF ",
        titledRule("Alarm3"),
        "Alarm3 //0x0001 : BATT_LOW_VOLT, 0x0002 : BLVD_OPEN, 0x0004 : BATT_NFB_OFF, 0x0008 : "
        "BATT_QUALITY_LOW ",
        titledRule("Alarm4"),
        "Alarm4 //0x0001 : BATT1_OT, 0x0002 : BATT2_OT,  0x0004 : BATT1_SENSOR, 0x0008 : BATT2_SENSOR ",
        titledRule("Alarm5"),
        "Alarm5 //0x0001 : RECT1_F,  0x0002 : RECT2_F ",
        QByteArray(106, '-'),
        columnLine(),
    };
    return header;
}

QByteArray SampleLine(const QByteArray& dateText, const QByteArray& timeText,
                      const LogValueTexts& logValues) {
    // Two spaces separate date and time. Every value, the last one included, is followed by " ; ",
    // so a line always ends in " ; ".
    QByteArray line = "[" + dateText + "  " + timeText + "] ; ";
    for (const QByteArray& value : logValues)
        line += value + " ; ";
    return line;
}

QString DataLogFileName(const QDateTime& at) {
    return QStringLiteral("QVN-7180_%1.txt").arg(at.toLocalTime().toString(QStringLiteral("yyyyMMddHHmmss")));
}

QString NewDataLogPath(const QString& folder) {
    return FreshFilePath(folder.isEmpty() ? OutputFolder() : folder, DataLogFileName(Clock::now()));
}

DataLogSaveResult SaveDataLog(const QString& folder, const QStringList& lines) {
    // The name is stamped when the save happens. An empty folder is resolved to OutputFolder() at
    // this moment.
    FreshFile file(folder.isEmpty() ? OutputFolder() : folder, DataLogFileName(Clock::now()));
    DataLogSaveResult result{file.path(), {}};
    if (!file.open()) {
        result.error =
            QStringLiteral("Cannot create file \"%1\". %2").arg(nativePath(result.path), file.errorString());
        return result;
    }
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += ToCp949(line) + "\r\n";
    // The && short-circuits, so publish runs only when write reports every byte written. A short
    // write counts as a failure.
    const bool written = file.part().write(bytes) == bytes.size() && file.publish();
    result.path = file.path();
    if (!written)
        result.error =
            QStringLiteral("Cannot write file \"%1\". %2").arg(nativePath(result.path), file.errorString());
    return result;
}

} // namespace qvn
