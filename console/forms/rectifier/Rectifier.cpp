// The rectifier window.
#include "Rectifier.h"

#include "console/forms/main/Main.h"
#include "console/core/RegisterMap.h"
#include "shared/forms/SpeedButton.h"
#include "shared/platform/PanelColor.h"
#include "shared/platform/Timers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace qvn {

namespace {

// The panel's background color, set through SetPanelColor in buildForm.
const QColor SkyBlue{0xA6, 0xCA, 0xF0};
const QColor FixedRowColor{0xD4, 0xD0, 0xC8};

// One header row plus the unit rows; showRow writes only rows 1 up to GridRows - 1, so rows past
// this count never get text.
constexpr int GridRows = 3;
constexpr int RowHeight = 20;
// One width per grid column. buildForm sums them with the frame to fix the grid's width: 27 + 45 +
// 64 + 66 + 64 + 270 + 77 = 613, plus twice the frame width.
constexpr std::array<int, RectColumns> ColumnWidths{27, 45, 64, 66, 64, 270, 77};
// Where the drawn text of an alarm cell starts, from the cell's top-left corner.
constexpr int DrawnTextOffset = 2;

// The grid's cells as its default drawing shows them, then the alarm cells drawn over.
class RectCellDelegate : public QStyledItemDelegate {
public:
    // The delegate reads alarm looks from the form on every paint. It is parented to the grid,
    // which the form builds, so it never outlives the form it refers to.
    RectCellDelegate(const TfrmRect& form, QObject* parent) : QStyledItemDelegate(parent), form(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The default paint comes first, so plain cells keep their text and an alarm cell's fill
        // covers the text drawn here.
        QStyledItemDelegate::paint(painter, option, index);
        const RectAlarmLook look = form.StringGridRectDrawCell(index.row(), index.column());
        if (look.fill == RectAlarmLook::Fill::None)
            return;
        painter->save();
        // Any fill other than None and Yellow is drawn red.
        const bool yellow = look.fill == RectAlarmLook::Fill::Yellow;
        painter->fillRect(option.rect, yellow ? QColor(Qt::yellow) : QColor(Qt::red));
        // Black reads poorly on red.
        painter->setPen(yellow ? Qt::black : Qt::white);
        // The fill has hidden the default text, so the look's own text is drawn again, inset from
        // the cell's top-left corner.
        painter->drawText(option.rect.adjusted(DrawnTextOffset, DrawnTextOffset, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(look.text));
        // Restoring puts back the painter's pen and brush before the next cell is drawn.
        painter->restore();
    }

private:
    const TfrmRect& form;
};

} // namespace

// buildForm must run first: it creates BitBtnCancel before its click is wired and the grid's items
// before FormCreate writes the header into them.
TfrmRect::TfrmRect(TMain_Form& mainForm, QWidget* parent)
    : SettingsDialog("frmRect", QStringLiteral("정류유니트 관리 "), parent), main(mainForm) {
    buildForm();
    BitBtnCancel->onClick(this, &TfrmRect::BitBtnCancelClick);
    FormCreate();
}

void TfrmRect::buildForm() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    SetPanelColor(*Panel1, SkyBlue);

    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("정류유니트 상태 "));

    StringGridRect = new QTableWidget(GridRows, RectColumns, TabSheet1);
    StringGridRect->setObjectName(QStringLiteral("StringGridRect"));
    StringGridRect->horizontalHeader()->hide();
    StringGridRect->verticalHeader()->hide();
    StringGridRect->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridRect->setSelectionMode(QAbstractItemView::NoSelection);
    StringGridRect->setFocusPolicy(Qt::NoFocus);
    // The columns are as narrow as their texts: a text cut short shows what fits, not "...".
    StringGridRect->setTextElideMode(Qt::ElideNone);
    StringGridRect->setItemDelegate(new RectCellDelegate(*this, StringGridRect));
    // The fixed width starts with the frame on both sides; each column's width is added in the
    // loop below.
    int width = 2 * StringGridRect->frameWidth();
    for (int column = 0; column < RectColumns; ++column) {
        StringGridRect->setColumnWidth(column, ColumnWidths[size_t(column)]);
        width += ColumnWidths[size_t(column)];
    }
    for (int row = 0; row < GridRows; ++row) {
        StringGridRect->setRowHeight(row, RowHeight);
        for (int column = 0; column < RectColumns; ++column)
            StringGridRect->setItem(row, column, new QTableWidgetItem);
    }
    // The height is 3 rows × 20 = 60 plus both frames. With both scroll bars off, the fixed size
    // shows every cell and leaves no room for a bar.
    StringGridRect->setFixedSize(width, GridRows * RowHeight + 2 * StringGridRect->frameWidth());
    StringGridRect->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGridRect->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* tab = new QVBoxLayout(TabSheet1);
    tab->addWidget(StringGridRect);
    tab->addStretch(1);
    auto* panel = new QVBoxLayout(Panel1);
    panel->addWidget(PageControl1);

    BitBtnCancel = new SpeedButton("BitBtnCancel", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnCancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Panel1);
    column->addLayout(buttons);
}

void TfrmRect::FormCreate() {
    const QString header[RectColumns] = {
        QStringLiteral("Ord"),  QStringLiteral("ID"),    QStringLiteral("DC 전압"), QStringLiteral("DC 전류"),
        QStringLiteral("온도"), QStringLiteral("Alarm"), QStringLiteral("F/W Ver")};
    for (int column = 0; column < RectColumns; ++column) {
        QTableWidgetItem* cell = StringGridRect->item(0, column);
        cell->setText(header[column]);
        // The header row is a fixed row: drawn apart from the units' rows.
        cell->setBackground(FixedRowColor);
    }
}

void TfrmRect::showRow(int row, const RectRowTexts& texts) {
    // Row 0 is the header and rows past the grid have no items, so any other row is ignored.
    if (row < 1 || row >= GridRows)
        return;
    for (int column = 0; column < RectColumns; ++column)
        StringGridRect->item(row, column)->setText(QString::fromLatin1(texts[size_t(column)]));
}

RectAlarmLook TfrmRect::StringGridRectDrawCell(int row, int column) const {
    // Only the alarm column of a unit row gets a look; everything else returns the default look,
    // which paints nothing extra. Row 1 is unit 0 and row 2 is unit 1.
    if (column != RectAlarmColumn || row < 1 || row > RectUnitCount)
        return {};
    const int unit = row - 1;
    // The look is worked out at paint time from the main window's current table and mask, not from
    // the texts showRow wrote.
    return RectAlarmLookOf(main.state.RectTable[size_t(unit)],
                           RectUnitInUse(main.state.InputRegs[size_t(reg::RectAlarmMask.number)], unit));
}

void TfrmRect::BitBtnCancelClick() {
    // The button's modal result closes the window after this.
    backToPolling();
}

void TfrmRect::FormClose() {
    backToPolling();
}

// The same steps run for the exit button and for closing the window. They set the scheduler back
// to polling from block 0, restart Timer1, end the window's own requests and mark a send as due.
void TfrmRect::backToPolling() {
    MainState& state = main.state;
    state.RectMode = rect_mode::Poll;
    state.ReadBlockIndex = 0;
    EnableTimer(*main.Timer1);
    state.AutoRequest = 0;
    state.SendNow = 1;
}

} // namespace qvn
