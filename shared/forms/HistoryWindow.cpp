// The common body of the history windows of both consoles.
#include "HistoryWindow.h"

#include "FieldWidth.h"

#include "shared/forms/Gauge.h"
#include "shared/forms/PathField.h"
#include "shared/forms/PlainButton.h"
#include "shared/forms/TabOrder.h"
#include "shared/forms/u_HistList.h"
#include "shared/history/HistoryRecords.h"
#include "shared/platform/Clock.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/Notifier.h"
#include "shared/platform/PanelColor.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qvn {

namespace {

// The grid of a window that has not been sized by a count yet: 2000 records and the header.
constexpr int InitialRecordRows = 2000;
// Every record row has this fixed pixel height, because the vertical header's resize mode is
// Fixed.
constexpr int RowHeight = 20;
// setTotal uses the same caption as the constructor, so the label keeps it when the count is
// written.
const QString TotalCaption = QStringLiteral("전체 : ");
// The first column reads as the fixed column of the grid.
const QColor FixedCellColor(0xD4, 0xD0, 0xC8);

// The widest text each column of the alarm and data log grid shows; the last column, the alarm
// text, takes the rest of the window, so a row reads whole without scrolling.
const QStringList MeasurementColumnSamples{QStringLiteral("0000"),     QStringLiteral("2025-06-16"),
                                           QStringLiteral("00:00:00"), QStringLiteral("000 V"),
                                           QStringLiteral("00.0 V"),   QStringLiteral("000 A"),
                                           QStringLiteral("-0000 A"),  QStringLiteral("BT1(C)"),
                                           QStringLiteral("BT2(C)"),   QStringLiteral("-000 C")};

// The last column always stretches. Sample widths apply only to a grid with exactly one column
// more than the samples (11), and other grids keep Qt's widths. For example, "00:00:00" gets its
// advance plus 16 pixels of padding.
void FitColumns(QTableWidget& grid) {
    grid.horizontalHeader()->setStretchLastSection(true);
    if (grid.columnCount() != MeasurementColumnSamples.size() + 1)
        return;
    const QFontMetrics metrics(grid.font());
    for (int c = 0; c < MeasurementColumnSamples.size(); ++c)
        grid.setColumnWidth(c, metrics.horizontalAdvance(MeasurementColumnSamples[c]) + 16);
}

} // namespace

HistoryWindow::HistoryWindow(const char* formName, int columns, const ExportNames& names, QWidget* parent)
    : NamedDialog(formName, QStringLiteral("이력 데이터 "), parent), exportNames(names) {
    // A title bar without a close box: a download is ended by the window's own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    // This must come before the line that disables the button, because buildForm creates
    // bbtFileSave.
    buildForm(columns);
    // FormCreate: nothing to export before a download has ended.
    bbtFileSave->setEnabled(false);
}

HistoryWindow::~HistoryWindow() {
    // The legend is detached, not deleted as a child of this dialog, so it outlives the window.
    releaseLegend();
}

// Builds the strip of controls over the grid, wires the buttons and orders the tabs.
void HistoryWindow::buildForm(int columns) {
    auto* column = new QVBoxLayout(this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    static_cast<QFrame*>(Panel1)->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(Panel1);

    Label1 = new QLabel(QStringLiteral("File Name"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtFileName = new PathField(Panel1);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    // The longest name the consoles give a workbook shows whole at the least; the field takes
    // most of the strip's room, so that the folder shows beside it.
    FitWidthTo(*edtFileName, QStringLiteral("QVN-7180 Event Log(235959)_2.xlsx"));

    bbtFileSave = PlainButton("bbtFileSave", QString(), Panel1);
    bbtFileSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    bbtFileSave->setToolTip(QStringLiteral("Save File"));
    bbtClose = PlainButton("bbtClose", QString(), Panel1);
    bbtClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    bbtClose->setToolTip(QStringLiteral("Close"));
    bbtReqStop = PlainButton("bbtReqStop", QStringLiteral("Stop Request "), Panel1);
    // It stays hidden until setRecordsAwaited(true).
    bbtReqStop->hide();

    Gauge = NewGauge("Gauge", Panel1, Colors::Lime);
    LabAlarm = new QLabel(TotalCaption, Panel1);
    LabAlarm->setObjectName(QStringLiteral("LabAlarm"));
    // This keeps room for the caption and a count as the gauge grows.
    LabAlarm->setMinimumWidth(110);

    row->addWidget(Label1);
    // Stretch factors 2 and 1 give the file field two thirds of the strip's spare room and the
    // gauge one third.
    row->addWidget(edtFileName, 2);
    row->addWidget(bbtFileSave);
    row->addWidget(bbtClose);
    row->addWidget(bbtReqStop);
    row->addWidget(Gauge, 1);
    row->addWidget(LabAlarm);
    column->addWidget(Panel1);

    // The grid starts with InitialRecordRows rows until setRecordCount sizes it.
    StringGrid1 = new QTableWidget(InitialRecordRows, columns, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(RowHeight);
    StringGrid1->horizontalHeader()->setHighlightSections(false);
    // Empty labels give every column a header section. writeHeader later replaces them with the
    // history's names.
    StringGrid1->setHorizontalHeaderLabels(QStringList(columns, QString()));
    // Tab leaves the grid for the buttons instead of walking its thousands of cells; the arrow
    // keys move within it.
    StringGrid1->setTabKeyNavigation(false);
    FitColumns(*StringGrid1);
    column->addWidget(StringGrid1, 1);
    // Tab order is set only after every strip control is in the layout, because orderTabs reads
    // the layout.
    orderTabs();

    connect(bbtFileSave, &QPushButton::clicked, this, &HistoryWindow::bbtFileSaveClick);
    connect(bbtClose, &QPushButton::clicked, this, &HistoryWindow::bbtCloseClick);
    connect(bbtReqStop, &QPushButton::clicked, this, &HistoryWindow::bbtReqStopClick);

    resize(1000, 620);
}

// Only widget items are taken, so stretches and spacers are skipped and Tab follows the strip left
// to right.
void HistoryWindow::orderTabs() {
    QList<QWidget*> chain;
    const QLayout* row = Panel1->layout();
    for (int i = 0; i < row->count(); ++i)
        if (QWidget* control = row->itemAt(i)->widget())
            chain << control;
    chain << StringGrid1;
    ChainTabOrder(chain);
}

void HistoryWindow::setHistoryKind(int historyKind) {
    kind = historyKind;
    writeHeader();
}

void HistoryWindow::writeHeader() {
    // Columns beyond the header list get an empty name. Each call makes new header items, and the
    // table takes them over.
    const QStringList header = HistoryHeader(kind);
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        StringGrid1->setHorizontalHeaderItem(c,
                                             new QTableWidgetItem(c < header.size() ? header[c] : QString()));
}

int HistoryWindow::gridRowCount() const {
    // One is added for header row 0. For example, 2000 record rows count as 2001.
    return StringGrid1->rowCount() + 1;
}

int HistoryWindow::gridColumnCount() const {
    return StringGrid1->columnCount();
}

QString HistoryWindow::cellText(int column, int row) const {
    // Form row 0 is the header, and form row r reads table row r-1. Cells with no item read as
    // empty.
    if (row == 0) {
        const QTableWidgetItem* item = StringGrid1->horizontalHeaderItem(column);
        return item ? item->text() : QString();
    }
    const QTableWidgetItem* item = StringGrid1->item(row - 1, column);
    return item ? item->text() : QString();
}

HistorySheet HistoryWindow::sheet() const {
    HistorySheet sheet;
    sheet.title = productName + exportNames.title;
    sheet.columns = exportNames.columns;
    for (int c = 0; c < gridColumnCount(); ++c)
        sheet.header << cellText(c, 0);
    // Only rows 1 to shownRecords are exported. Rows below that which were never filled come out
    // as empty cells.
    for (int r = 1; r <= shownRecords; ++r) {
        QStringList cells;
        for (int c = 0; c < gridColumnCount(); ++c)
            cells << cellText(c, r);
        sheet.rows << cells;
    }
    return sheet;
}

void HistoryWindow::setRecordCount(int records) {
    // A negative count gives zero rows.
    StringGrid1->setRowCount(qMax(0, records));
}

void HistoryWindow::setProgress(int percent) {
    Gauge->setValue(percent);
}

void HistoryWindow::setTotal(int records) {
    LabAlarm->setText(TotalCaption + QString::number(records));
}

void HistoryWindow::setRow(int row, const QStringList& cells) {
    // Rows are numbered 1-based, as the form counts them, and out-of-range rows are ignored. With
    // 2000 rows, setRow(2001) does nothing.
    if (row < 1 || row > StringGrid1->rowCount())
        return;
    // Cells beyond the grid's columns are dropped. With fewer cells, the remaining columns keep
    // what they held.
    for (int c = 0; c < qMin(int(cells.size()), StringGrid1->columnCount()); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (c == 0)
            item->setBackground(FixedCellColor);
        StringGrid1->setItem(row - 1, c, item);
    }
    // This holds the highest row filled, not a count. Filling row 5 and then row 3 leaves it at 5.
    shownRecords = qMax(shownRecords, row);
}

void HistoryWindow::setRecordsAwaited(bool awaited) {
    awaiting = awaited;
    // Visibility and enablement follow the same flag, and reject reads awaiting.
    bbtReqStop->setVisible(awaited);
    bbtReqStop->setEnabled(awaited);
}

void HistoryWindow::setCloseEnabled(bool enabled) {
    bbtClose->setEnabled(enabled);
}

void HistoryWindow::setSaveEnabled(bool enabled) {
    bbtFileSave->setEnabled(enabled);
}

void HistoryWindow::showStopped(const QString& why) {
    // The base caption is rebuilt on each call, so repeated stops replace the reason rather than
    // add to it.
    setWindowTitle(QStringLiteral("이력 데이터 ") + QStringLiteral("- ") + why);
}

void HistoryWindow::FormActivate() {
    writeHeader();
}

void HistoryWindow::bbtFileSaveClick() {
    // An empty exportFolder falls back to OutputFolder(). The file name is built from productName,
    // the console's name, the current time and ")".
    const HistoryExportResult result =
        HistoryExportWorkbook(sheet(), exportFolder.isEmpty() ? OutputFolder() : exportFolder,
                              productName + exportNames.name, QStringLiteral(")"), Clock::now());
    if (result.ok()) {
        // Where the workbook went: the folder's start and the file's name, the whole path as
        // the field's tool tip.
        edtFileName->setPath(result.path);
        return;
    }
    // On failure the path and error go to the trace, and the operator only sees a warning.
    TraceLine("History export failed: " + result.path.toUtf8() + ": " + result.error.toUtf8());
    Notifier::current().warning(QStringLiteral("No Excel"));
}

void HistoryWindow::bbtCloseClick() {
    emit closeClicked();
    // closeClicked is emitted while the window is still open. QDialog::reject then calls done,
    // which emits closing.
    NamedDialog::reject();
}

void HistoryWindow::bbtReqStopClick() {
    // Close and Save are unblocked here, because reject refuses while records are awaited.
    setRecordsAwaited(false);
    bbtClose->setEnabled(true);
    bbtFileSave->setEnabled(true);
    emit stopRequested();
}

void HistoryWindow::reject() {
    // Esc and the window manager's close do nothing while a download is awaited or Close is
    // disabled.
    if (awaiting || !bbtClose->isEnabled())
        return;
    bbtCloseClick();
}

void HistoryWindow::done(int result) {
    // FormClose.
    bbtFileSave->setEnabled(false);
    // The field is cleared so the next showing does not name a file from this one.
    edtFileName->clear();
    releaseLegend();
    // closing is emitted before the base closes the dialog, so listeners still find the window up.
    emit closing();
    NamedDialog::done(result);
}

void HistoryWindow::changeEvent(QEvent* event) {
    NamedDialog::changeEvent(event);
    // The header is rewritten only when the window becomes active, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void HistoryWindow::showEvent(QShowEvent* event) {
    NamedDialog::showEvent(event);
    // The header is rewritten on every show as well as on every activation.
    FormActivate();
}

void HistoryWindow::releaseLegend() {
    // Only legends that are direct children are released. setParent with the legend's own flags
    // keeps it a top-level window, and removes it from the children deleted with this dialog.
    for (TfrmHistList* legend : findChildren<TfrmHistList*>(Qt::FindDirectChildrenOnly)) {
        legend->hide();
        legend->setParent(nullptr, legend->windowFlags());
    }
}

} // namespace qvn
