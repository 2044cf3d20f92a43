#pragma once

#include "console/core/DataLog.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace qvn {

// Tab "Log" of the main window: records a sample line of the last decoded status values at
// the chosen interval into an editable memo and saves the memo as a text file.
class DataLogPage : public QWidget {
    Q_OBJECT
public:
    using SampleSource = std::function<DataLogSample()>;

    // timer5 is the main window's sampling timer; sample gives the texts to record at each
    // tick; logs are saved in folder. The default empty folder is OutputFolder() at the moment
    // of each save: the program's folder when it can be written, else the documents folder.
    explicit DataLogPage(QTimer& timer5, SampleSource sample, QString folder = {}, QWidget* parent = nullptr);

    // The chosen "Log Time" item, 0 ("2sec") to 7 ("1Hour").
    int itemIndex() const;

    void btnLogoClick();
    void rgLogoTimeClick();
    void Timer5Timer();
    // "Save": saves the memo, then adds a line naming the file written to it.
    void Button1Click();
    void Button2Click();
    // Saves the memo to a new file and gives its path; empty (after the error box) when it could
    // not be written.
    QString SaveLog();
    void WriteLogHeader();

    QPlainTextEdit* mmLogo = nullptr;
    QGroupBox* rgLogoTime = nullptr;
    std::array<QRadioButton*, DataLogIntervalsMs.size()> rgLogoTimeItems{};
    QPushButton* btnLogo = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    void appendLine(const QString& line);
    int storedLineCount() const;
    QStringList storedLines() const;

    QTimer& timer5;
    SampleSource sample;
    QString folder;
    QButtonGroup* logTimeGroup = nullptr;
};

} // namespace qvn
