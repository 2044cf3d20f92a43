// The history windows both consoles show: their form, header rows, the buttons the download
// drives, the legend shown over them, and "Save File".
#include "shared/forms/Event_hist.h"
#include "shared/forms/u_HistList.h"
#include "shared/forms/u_hist.h"
#include "shared/history/HistoryRecords.h"
#include "shared/platform/Clock.h"
#include "shared/platform/Notifier.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SavedPath.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qvn {
namespace {

// Reads grid row 0 across all columns; cellText takes the column first, then the row.
QStringList headerOf(const HistoryWindow& window) {
    QStringList cells;
    for (int c = 0; c < window.gridColumnCount(); ++c)
        cells << window.cellText(c, 0);
    return cells;
}

// Both windows are checked through the HistoryWindow base. The history window has 11 columns and
// the event window 8. Both start with 2001 rows, which is one header row plus 2000 records, as
// setRecordCount(2) giving 3 rows shows. Save starts disabled, Close enabled, Stop hidden, and the
// gauge runs from 0 to 100.
TEST(HistoryWindow, FormsOfBothWindows) {
    TfrmHistory history;
    TfrmEventHistory events;
    struct Case {
        HistoryWindow* window;
        const char* name;
        int columns;
    };
    for (const Case& c : {Case{&history, "frmHistory", 11}, Case{&events, "frmEventHistory", 8}}) {
        HistoryWindow& w = *c.window;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(w.objectName(), QString::fromLatin1(c.name));
        // Compared with its trailing space, exactly as the form sets it.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("이력 데이터 "));
        // No close box: the download's own buttons end it.
        const Qt::WindowFlags flags = w.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(w.gridColumnCount(), c.columns);
        EXPECT_EQ(w.gridRowCount(), 2001);
        EXPECT_EQ(w.Label1->text(), QStringLiteral("File Name"));
        EXPECT_EQ(w.LabAlarm->text(), QStringLiteral("전체 : "));
        EXPECT_EQ(w.bbtFileSave->toolTip(), QStringLiteral("Save File"));
        EXPECT_EQ(w.bbtClose->toolTip(), QStringLiteral("Close"));
        EXPECT_EQ(w.bbtReqStop->text(), QStringLiteral("Stop Request "));
        EXPECT_FALSE(w.bbtFileSave->isEnabled());
        EXPECT_TRUE(w.bbtClose->isEnabled());
        EXPECT_TRUE(w.bbtReqStop->isHidden());
        EXPECT_EQ(w.Gauge->minimum(), 0);
        EXPECT_EQ(w.Gauge->maximum(), 100);
        // The frame size is only meaningful once shown; it must fit a 1366x768 screen. Hiding
        // afterwards leaves the next window checked on its own.
        w.show();
        EXPECT_LE(w.frameGeometry().width(), 1366);
        EXPECT_LE(w.frameGeometry().height(), 768);
        w.hide();
    }
    // The legend button exists only on the history window, so it is asserted before being
    // dereferenced.
    ASSERT_NE(history.BitBtn2, nullptr);
    EXPECT_EQ(history.BitBtn2->text(), QStringLiteral("약어 풀이 "));
    EXPECT_EQ(events.findChild<QPushButton*>(QStringLiteral("BitBtn2")), nullptr);
}

// The header row follows the history shown: "Alarm" only for the alarm log.
TEST(HistoryWindow, HeaderRowByHistory) {
    const QStringList measurements{"Ord",   "DATE",  "TIME",   "AC(V)",  "DC(V)",
                                   "LC(A)", "BC(A)", "BT1(C)", "BT2(C)", "RT(C)"};
    TfrmHistory window;
    window.setHistoryKind(history_kind::Alarm);
    EXPECT_EQ(headerOf(window), measurements + QStringList{"Alarm"});
    window.setHistoryKind(history_kind::Data);
    // The data log's header has ten names, but the window keeps its 11 columns and leaves the last
    // header cell empty.
    EXPECT_EQ(headerOf(window), measurements + QStringList{""});
    TfrmEventHistory events;
    // The event window needs no setHistoryKind to show its header.
    EXPECT_EQ(headerOf(events),
              (QStringList{"Ord", "DATE", "TIME", "Set", "Event1", "Event2", "Event3", "Value"}));
}

// What a download does to the window, and the signals of its buttons.
TEST(HistoryWindow, DownloadDrivesTheButtonsAndTheWindowTellsItsButtons) {
    // setRecordCount(2) gives three rows because row 0 is the header. Only row 1 is filled, so
    // recordsShown() counts 1 while the total label says 2.
    TfrmHistory window;
    window.setHistoryKind(history_kind::Alarm);
    window.setRecordCount(2);
    EXPECT_EQ(window.gridRowCount(), 3);
    window.setRecordsAwaited(true);
    EXPECT_FALSE(window.bbtReqStop->isHidden());
    window.setRow(1, {"001", "2025-06-16"});
    window.setProgress(50);
    window.setTotal(2);
    window.setCloseEnabled(false);
    EXPECT_EQ(window.cellText(1, 1), QStringLiteral("2025-06-16"));
    EXPECT_EQ(window.Gauge->value(), 50);
    EXPECT_EQ(window.LabAlarm->text(), QStringLiteral("전체 : 2"));
    EXPECT_EQ(window.recordsShown(), 1);

    // The spies are attached before any click so that each emission is counted.
    QSignalSpy stop(&window, &HistoryWindow::stopRequested);
    QSignalSpy closeClicked(&window, &HistoryWindow::closeClicked);
    QSignalSpy closing(&window, &HistoryWindow::closing);
    window.show();
    // While records are awaited, reject() leaves the window open.
    window.reject(); // Esc while records are awaited
    EXPECT_TRUE(window.isVisible());
    // Stop emits stopRequested once, hides itself, and enables Close and Save even though Close
    // was disabled just before.
    window.bbtReqStop->click();
    EXPECT_EQ(stop.count(), 1);
    EXPECT_TRUE(window.bbtReqStop->isHidden());
    EXPECT_TRUE(window.bbtClose->isEnabled());
    EXPECT_TRUE(window.bbtFileSave->isEnabled());

    window.edtFileName->setText(QStringLiteral("log"));
    // Close hides the window, emits closeClicked and closing once each, empties the file-name
    // field and disables Save again.
    window.bbtClose->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closeClicked.count(), 1);
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(window.edtFileName->text().isEmpty());
    EXPECT_FALSE(window.bbtFileSave->isEnabled());
}

// The legend is a separate read-only list. The window's button only emits legendRequested;
// ShowHistoryLegend does the showing.
TEST(HistoryWindow, LegendShowsItsLinesOverTheWindowUntilItCloses) {
    TfrmHistory window;
    auto legend = std::make_unique<TfrmHistList>();
    EXPECT_EQ(legend->windowTitle(), QStringLiteral("LIST"));
    EXPECT_EQ(legend->Memo1->toPlainText().split('\n'),
              (QStringList{"  ( 계측 List )", "", " ACR(V) : AC R 입력전압", " ACS(V) : AC S 입력전압 ",
                           " ACT(V) : AC T 입력전압", " DC(V) : DC 출력전압", " LC(A)  : DC 부하전류",
                           " BC(A)  : Battery 전류", " BT1(C)  : Battery 온도1", " BT2(C)  : Battery 온도2",
                           " RT(C)  : Rack 온도"}));
    EXPECT_TRUE(legend->Memo1->isReadOnly());

    QSignalSpy asked(&window, &TfrmHistory::legendRequested);
    window.show();
    window.BitBtn2->click();
    EXPECT_EQ(asked.count(), 1);
    // Called twice to show that a repeat keeps one visible legend parented to the window.
    ShowHistoryLegend(*legend, window);
    ShowHistoryLegend(*legend, window);
    EXPECT_TRUE(legend->isVisible());
    EXPECT_EQ(legend->parentWidget(), &window);
    // Closing the window detaches the legend and hides it. The unique_ptr still owns the legend,
    // so it is deleted at the end of the test and not with the window.
    window.bbtClose->click();
    // The legend outlives the window it was shown over.
    EXPECT_EQ(legend->parentWidget(), nullptr);
    EXPECT_FALSE(legend->isVisible());
}

// Tab goes along the strip as it reads and leaves the grid for the strip again, whichever buttons
// the download offers at the moment; the arrow keys still move within the grid.
TEST(HistoryWindow, TabLeavesTheGridForTheButtons) {
    // Each case opens a fresh window and lists, in Tab order, the names of the controls the focus
    // visits, for one button state.
    struct Case {
        std::function<HistoryWindow*()> open;
        bool complete; // "Save File" offered; else records awaited, "Stop Request " shown
        QStringList stops;
    };
    const auto history = [] { return new TfrmHistory; };
    const auto events = [] { return new TfrmEventHistory; };
    const Case cases[] = {
        {history, true, {"edtFileName", "bbtFileSave", "bbtClose", "BitBtn2", "StringGrid1"}},
        {history, false, {"edtFileName", "BitBtn2", "bbtReqStop", "StringGrid1"}},
        {events, true, {"edtFileName", "bbtFileSave", "bbtClose", "StringGrid1"}},
        {events, false, {"edtFileName", "bbtReqStop", "StringGrid1"}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<HistoryWindow> window(c.open());
        HistoryWindow& w = *window;
        SCOPED_TRACE(testing::Message()
                     << w.objectName().toStdString() << (c.complete ? " complete" : " awaiting"));
        // Three rows are filled so the Down arrow has a row to move to.
        w.setRecordCount(3);
        for (int row = 1; row <= 3; ++row)
            w.setRow(row, {QString::number(row), QStringLiteral("2025-06-16")});
        w.setRecordsAwaited(!c.complete);
        w.setCloseEnabled(c.complete);
        w.setSaveEnabled(c.complete);
        // The window must be active for focus and key presses to reach its controls.
        ASSERT_TRUE(test::ShowActive(w));
        EXPECT_EQ(test::Focused(), w.edtFileName) << "opens on the strip's first control";
        EXPECT_EQ(test::Names(test::TabRing()), c.stops);

        // Starts at the header cell, so Down moves to row 1 and Tab then leaves the grid with row
        // 1 still current.
        w.StringGrid1->setFocus();
        w.StringGrid1->setCurrentCell(0, 0);
        test::Press(Qt::Key_Down);
        EXPECT_EQ(w.StringGrid1->currentRow(), 1) << "arrows move within the grid";
        test::Press(Qt::Key_Tab);
        EXPECT_EQ(test::Focused(), w.edtFileName);
        EXPECT_EQ(w.StringGrid1->currentRow(), 1);
        w.setRecordsAwaited(false);
    }
}

// Each test gets its own temporary folder, a notifier that records boxes instead of showing them,
// and a clock fixed at 09:03:07, so file names end in "(090307)".
class HistoryExport : public ::testing::Test {
protected:
    // A window with two records shown, writing into the test's folder.
    template <class Window> std::unique_ptr<Window> filled(int kind) {
        // A window with two rows filled, writing into the fixture's folder.
        auto window = std::make_unique<Window>();
        window->setHistoryKind(kind);
        window->setRecordCount(2);
        window->setRow(1, {"001", "2025-06-16"});
        window->setRow(2, {"002", "2025-06-15"});
        window->setExportFolder(folder.path());
        return window;
    }
    // Only file names, sorted, so the expected lists compare in order.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir folder;
    test::RecordingNotifier boxes;
    ScopedClock clock{QDateTime(QDate(2026, 3, 4), QTime(9, 3, 7))};
};

// The data log's sheet keeps the alarm-log title and has 15 columns, more than the grid's 11.
// Saving twice in the same second keeps the first file and adds "_2" to the second name. A
// successful save shows no box.
TEST_F(HistoryExport, SaveFileWritesANewWorkbookEachTime) {
    auto window = filled<TfrmHistory>(history_kind::Data);
    const HistorySheet sheet = window->sheet();
    EXPECT_EQ(sheet.title, QStringLiteral("QVN-7180 Alarm Log Data"));
    EXPECT_EQ(sheet.columns, 15);
    EXPECT_EQ(sheet.header.first(), QStringLiteral("Ord"));
    ASSERT_EQ(sheet.rows.size(), 2);
    EXPECT_EQ(sheet.rows[1][0], QStringLiteral("002"));

    window->bbtFileSaveClick();
    EXPECT_EQ(window->edtFileName->path(),
              QDir::toNativeSeparators(folder.filePath(QStringLiteral("QVN-7180 Alarm Log(090307).xlsx"))))
        << "the window shows where the workbook went";
    window->bbtFileSaveClick(); // the same second: the first file stays
    EXPECT_EQ(files(), (QStringList{"QVN-7180 Alarm Log(090307).xlsx", "QVN-7180 Alarm Log(090307)_2.xlsx"}));
    EXPECT_EQ(window->edtFileName->path(),
              QDir::toNativeSeparators(folder.filePath(QStringLiteral("QVN-7180 Alarm Log(090307)_2.xlsx"))));
    EXPECT_TRUE(boxes.boxes().isEmpty());

    auto events = filled<TfrmEventHistory>(history_kind::Event);
    EXPECT_EQ(events->sheet().title, QStringLiteral("QVN-7180 Event Log Data"));
    // The event window's sheet matches its grid width of 8 columns.
    EXPECT_EQ(events->sheet().columns, 8);
    events->bbtFileSaveClick();
    EXPECT_TRUE(files().contains(QStringLiteral("QVN-7180 Event Log(090307).xlsx")));
    EXPECT_EQ(events->edtFileName->path(),
              QDir::toNativeSeparators(folder.filePath(QStringLiteral("QVN-7180 Event Log(090307).xlsx"))));
}

// After "Save File" the field tells where the workbook went, read at once at the window's
// opening size: the start of the folder and the file's name, the whole path as tool tip. A deep
// folder is shortened in the middle; a short one shows whole. Typing in the field drops the path.
TEST_F(HistoryExport, TheSavedPathReadsWhole) {
    // Each case names the window type and whether it saves into a deep folder or a short one.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<HistoryWindow>()> open;
        bool deep;
        QString file;
    };
    // Captures this so filled() uses the fixture's clock and folder; the result is held by the
    // base type, so both windows fit one table.
    const auto history = [this] {
        return std::unique_ptr<HistoryWindow>(filled<TfrmHistory>(history_kind::Alarm));
    };
    const auto events = [this] {
        return std::unique_ptr<HistoryWindow>(filled<TfrmEventHistory>(history_kind::Event));
    };
    const Case cases[] = {
        {"alarm log, deep folder", history, true, "QVN-7180 Alarm Log(090307).xlsx"},
        {"event log, deep folder", events, true, "QVN-7180 Event Log(090307).xlsx"},
        {"alarm log, short folder", history, false, "QVN-7180 Alarm Log(090307).xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir parent;
        // test::DeepFolder builds the long path under the case's own temporary folder.
        const QString into = c.deep ? test::DeepFolder(parent.path()) : parent.path();
        const std::unique_ptr<HistoryWindow> window = c.open();
        window->setExportFolder(into);
        // Save starts disabled on a new window, so it is enabled here for the click to take
        // effect.
        window->setSaveEnabled(true);
        ASSERT_TRUE(test::ShowActive(*window));
        window->bbtFileSave->click();
        test::ExpectSavedPathReadable(*window->edtFileName, QDir(into).filePath(c.file));

        // One typed character is enough to drop both the path and its tool tip.
        QTest::keyClicks(window->edtFileName, QStringLiteral("x"));
        EXPECT_TRUE(window->edtFileName->path().isEmpty());
        EXPECT_TRUE(window->edtFileName->toolTip().isEmpty());
    }
}

// A folder that does not exist makes the save fail: exactly one warning box reading "No Excel",
// and the file-name field stays empty.
TEST_F(HistoryExport, AnyFailureShowsNoExcel) {
    auto window = filled<TfrmHistory>(history_kind::Alarm);
    window->setExportFolder(folder.filePath(QStringLiteral("missing/folder")));
    window->bbtFileSaveClick();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Warning);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("No Excel"));
    EXPECT_TRUE(window->edtFileName->text().isEmpty()) << "no file to name";
}

// A text that breaks its line with a lone carriage return shows two lines.
TEST(MessageBoxes, LoneCarriageReturnBreaksTheLine) {
    // A real box is shown, found among the top-level widgets and then closed and deleted by the
    // test. If several boxes match, the last one wins.
    MessageBoxNotifier notifier;
    notifier.information(QStringLiteral("3개 데이터\r저장됨!!"));
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(widget))
            box = candidate;
    ASSERT_NE(box, nullptr);
    // The lone "\r" in the message comes out as "\n".
    EXPECT_EQ(box->text(), QStringLiteral("3개 데이터\n저장됨!!"));
    box->close();
    delete box;
}

} // namespace
} // namespace qvn
