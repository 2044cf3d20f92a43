#pragma once

#include "shared/forms/NamedDialog.h"
#include "shared/history/HistoryExport.h"
#include "shared/history/HistoryView.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The common body of the history windows: a strip of controls over the grid that a download
// fills, and the workbook export of "Save File". The window keeps no download state of its own:
// the console that opened it drives it through HistoryView and hears its buttons through the
// signals, so both consoles show the same windows.
namespace qvn {

class PathField;

class HistoryWindow : public NamedDialog, public HistoryView {
    Q_OBJECT
public:
    // How one console names the export of this window: the title in A1 is the product name and
    // `title`, the file name the product name, `name`, the time and ")"; `columns` sheet columns
    // are written per row.
    struct ExportNames {
        QString title;
        QString name;
        int columns = 0;
    };

    ~HistoryWindow() override;

    // Components, named as the form names them.
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;           // "File Name"
    PathField* edtFileName = nullptr;   // the file "Save File" wrote last; read by nothing
    QPushButton* bbtFileSave = nullptr; // "Save File"
    QPushButton* bbtClose = nullptr;    // "Close"
    QPushButton* bbtReqStop = nullptr;  // "Stop Request ", shown while records are awaited
    QProgressBar* Gauge = nullptr;
    QLabel* LabAlarm = nullptr; // "전체 : "
    QTableWidget* StringGrid1 = nullptr;

    // The history shown: its header row is written from it whenever the window becomes active.
    void setHistoryKind(int kind);
    int historyKind() const { return kind; }
    void setProductName(const QString& name) { productName = name; }
    void setExportNames(const ExportNames& names) { exportNames = names; }
    // The folder "Save File" writes into; OutputFolder() unless set (tests keep their files apart).
    void setExportFolder(const QString& folder) { exportFolder = folder; }

    // The grid as the form knows it: row 0 is the header row, rows 1 on the records.
    int gridRowCount() const;
    int gridColumnCount() const;
    QString cellText(int column, int row) const;
    // Records shown so far: the last grid row filled.
    int recordsShown() const { return shownRecords; }
    // What "Save File" writes: the header and every record shown.
    HistorySheet sheet() const;

    // HistoryView
    void setRecordCount(int records) override;
    void setProgress(int percent) override;
    void setTotal(int records) override;
    void setRow(int row, const QStringList& cells) override;
    void setRecordsAwaited(bool awaited) override;
    void setCloseEnabled(bool enabled) override;
    void setSaveEnabled(bool enabled) override;
    // In the title, so that it reads in front of whatever the window shows.
    void showStopped(const QString& why) override;
    bool recordsAwaited() const { return awaiting; }

    // Handlers.
    void FormActivate();
    void bbtFileSaveClick();
    void bbtCloseClick();
    void bbtReqStopClick();

    // Every way of closing ends here: the form's close handler runs, then closing() follows.
    void done(int result) override;
    // Esc and the window manager's close: the Close button's way out, and only while it is
    // offered and no records are awaited.
    void reject() override;

signals:
    // The Close button was clicked; the window closes right after.
    void closeClicked();
    // The window is closing, whichever way.
    void closing();
    // "Stop Request ": the operator ends a download whose replies have stopped.
    void stopRequested();

protected:
    HistoryWindow(const char* formName, int columns, const ExportNames& names, QWidget* parent);

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // The strip of controls, for a window that adds its own.
    QWidget* strip() const { return Panel1; }
    // Tab goes along the strip as it stands, then to the grid, and from the grid back to the
    // strip. A window that adds a control to the strip calls it again.
    void orderTabs();

private:
    void buildForm(int columns);
    void writeHeader();
    // The legend window, when shown over this one, goes back to being a window of its own.
    void releaseLegend();

    int kind = 0;
    int shownRecords = 0;
    bool awaiting = false;
    QString productName = QStringLiteral("QVN-7180");
    ExportNames exportNames;
    QString exportFolder;
};

} // namespace qvn
