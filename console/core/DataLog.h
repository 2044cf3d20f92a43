#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

// The console's data log: the text file the operator records on tab "Log". Every line the
// program writes itself is ASCII; the memo may also hold whatever the operator typed.
namespace qvn {

inline constexpr int LogValueCount = 13;
using LogValueTexts = std::array<QByteArray, LogValueCount>;

// What one sample records: the controller clock and the value texts of the last decoded
// status block, as they stand at the moment of the sample.
struct DataLogSample {
    QByteArray DateText;
    QByteArray TimeText;
    LogValueTexts LogValues;
};

// A roll-over saves and restarts the memo once it holds more lines than this.
inline constexpr int DataLogLineLimit = 1000;

// Sampling interval in milliseconds per "Log Time" item, "2sec" to "1Hour".
inline constexpr std::array<int, 8> DataLogIntervalsMs{2000,   10000,  60000,   120000,
                                                       300000, 600000, 1800000, 3600000};

// The 13 lines that open every run of the log: the alarm bit legend and the column line.
const QByteArrayList& DataLogHeader();

// "[date  time] ; " followed by each value text and " ; ".
QByteArray SampleLine(const QByteArray& dateText, const QByteArray& timeText, const LogValueTexts& logValues);

// "QVN-7180_yyyymmddhhnnss.txt" for the given moment in local time.
QString DataLogFileName(const QDateTime& at);

// The path in folder (empty: OutputFolder()) a new log saved now gets: the name for Clock::now(), with
// "_2", "_3", ... before ".txt" while that name is taken, so that no earlier log is ever overwritten.
QString NewDataLogPath(const QString& folder);

struct DataLogSaveResult {
    QString path;  // the file written, or the one that could not be
    QString error; // empty on success
    bool ok() const { return error.isEmpty(); }
};

// Writes lines, each ending with CR LF, in code page 949 to a new file in folder (empty:
// OutputFolder() at this moment). The file appears only when it was written completely.
DataLogSaveResult SaveDataLog(const QString& folder, const QStringList& lines);

} // namespace qvn
