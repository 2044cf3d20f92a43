/*
 * Builds the status tab and shows each status reply on it. Most value edits come from constant
 * tables of Field entries, whose member pointers link each page edit to the view text meant for
 * it. The group builders lay those tables out through addFields and store each new edit in its
 * page member. bind later copies a UdpStatusView onto those same members, the ACL range edits, the
 * label, the lamps and the unit rows. The constructor runs every builder, so each pointer bind
 * dereferences is set before bind can run.
 */
#include "UdpStatusPage.h"

#include "shared/forms/FieldWidth.h"
#include "shared/forms/ShowText.h"
#include "shared/platform/PanelColor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <span>

namespace qvn::udp {

namespace {

// A caption and the edit beside it, with the view text the edit shows and the widest text the
// decoder makes of the reply's words for it.
struct Field {
    // An empty caption makes addFields give the edit both grid columns.
    const char* caption;
    const char* name;
    // The page member that addFields fills with the new edit and bind later reads.
    QLineEdit* UdpStatusPage::*edit;
    // The view member whose text bind shows in that edit.
    QString UdpStatusView::*text;
    // Used only to size the edit; it is never shown.
    const char* widest;
};

using P = UdpStatusPage;
using V = UdpStatusView;

constexpr Field ClockFields[] = {
    {"날짜 ", "edtDate", &P::edtDate, &V::edtDate, "65535-99-99"},
    {"시간 ", "edtTime", &P::edtTime, &V::edtTime, "99:99:99"},
};
// The empty caption lets the version edit span the caption column too.
constexpr Field VersionFields[] = {
    {"", "edtVer", &P::edtVer, &V::edtVer, "V25.5 (99-12-31)"},
};
constexpr Field MeasuredFields[] = {
    {"AC 입력전압 ", "edtACV", &P::edtACV, &V::edtACV, "65535 V"},
    {"DC 출력전압", "edtDCV", &P::edtDCV, &V::edtDCV, "6553.5 V"},
    {"DC 부하전류 ", "edtLCA", &P::edtLCA, &V::edtLCA, "65535 A"},
    {"축전지 전류 ", "edtBCA", &P::edtBCA, &V::edtBCA, "-32768 A"},
    {"축전지 온도1 ", "edtBT1", &P::edtBT1, &V::edtBT1, "-32768 C"},
    {"축전지 온도2 ", "edtBT2", &P::edtBT2, &V::edtBT2, "-32768 C"},
};
constexpr Field WatchdogFields[] = {
    {"TCP 접속", "edtTcpFlag", &P::edtTcpFlag, &V::edtTcpFlag, "OFF"},
    {"TCP 리셋 카운트 ", "edtTcpComFailCnt", &P::edtTcpComFailCnt, &V::edtTcpComFailCnt, "65535"},
    {"Watchdog 카운트 ", "edtWatchdogCnt", &P::edtWatchdogCnt, &V::edtWatchdogCnt, "65535"},
};
constexpr Field LimitFields[] = {
    {"AC 고전압 ", "edtACH", &P::edtACH, &V::edtACH, "65535 V"},
    {"AC 저전압 ", "edtACL", &P::edtACL, &V::edtACL, "65535 V"},
    {"DC 고전압 ", "edtDCH", &P::edtDCH, &V::edtDCH, "6553.5 V"},
    {"DC 저전압 ", "edtDCL", &P::edtDCL, &V::edtDCL, "6553.5 V"},
    {"축전지 고온1 ", "edtBOT1", &P::edtBOT1, &V::edtBOT1, "65535 C"},
    {"축전지 고온2", "edtBOT2", &P::edtBOT2, &V::edtBOT2, "65535 C"},
    {"DC 고전압 보호", "edtDCOVP", &P::edtDCOVP, &V::edtDCOVP, "6553.5 V"},
    {"DC 과전류", "edtDCOC", &P::edtDCOC, &V::edtDCOC, "65535 A"},
};
constexpr Field OperationFields[] = {
    {"충전모드", "edtChMode", &P::edtChMode, &V::edtChMode, "B_TEST"},
    {"Setting VOLT ", "edtSetV", &P::edtSetV, &V::edtSetV, "6553.5 V"},
    {"부동(FL) VOLT ", "edtFLV", &P::edtFLV, &V::edtFLV, "6553.5 V"},
    {"균등(EQ) VOLT ", "edtEQV", &P::edtEQV, &V::edtEQV, "6553.5 V"},
    {"축전지 용량", "edtB_Capa", &P::edtB_Capa, &V::edtB_Capa, "200AH"},
    {"충전전류제한 ", "edtChLimit", &P::edtChLimit, &V::edtChLimit, "131070 A"},
    {"Battery 방전전압 ", "edtDisVolt", &P::edtDisVolt, &V::edtDisVolt, "6553.5 V"},
    {"Battery 방전시간 ", "edtDisMin", &P::edtDisMin, &V::edtDisMin, "65535 분"},
    {"온도보상충전 유무 ", "edtTemp", &P::edtTemp, &V::edtTemp, "미사용"},
    {"온도보상 전압 ", "edtCompVolt", &P::edtCompVolt, &V::edtCompVolt, "6553.5 mV"},
    {"온도보상 Cell ", "edtCompCell", &P::edtCompCell, &V::edtCompCell, "65535 Cell"},
};
constexpr Field AddressFields[] = {
    {"IP", "edtIP", &P::edtIP, &V::edtIP, "255.255.255.255"},
    {"Gateway", "edtGW", &P::edtGW, &V::edtGW, "255.255.255.255"},
    {"Subnet", "edtSM", &P::edtSM, &V::edtSM, "255.255.255.255"},
    {"Mac Addr", "edtMAC", &P::edtMAC, &V::edtMAC, "DD.DD.DD.DD.DD.DD"},
};
constexpr Field AclFields[] = {
    {"ACL 사용(공인망) / 미사용(QXR망) ", "edtACLEn", &P::edtACLEn, &V::edtACLEn, "미사용"},
    {"장비 ID", "edtDeviceID", &P::edtDeviceID, &V::edtDeviceID, "DDDDDDDDDD"},
    {"이더넷 속도 ", "edtEthSpeed", &P::edtEthSpeed, &V::edtEthSpeed, "Auto"},
};
// The check time sits between these two pairs, with its seconds label under it.
constexpr Field BqlActionFields[] = {
    {"BQL Action ", "edtBqlAction", &P::edtBqlAction, &V::edtBqlAction, "미사용"},
    {"BQL 진단시간 ", "edtBqlHour", &P::edtBqlHour, &V::edtBqlHour, "65535 시간"},
};
constexpr Field BqlCountFields[] = {
    {"AC 복귀 카운트 ", "edtBqlAcCnt", &P::edtBqlAcCnt, &V::edtBqlAcCnt, "268500991"},
    {"축전지 전류 카운트 ", "edtBqlBaCnt", &P::edtBqlBaCnt, &V::edtBqlBaCnt, "268500991"},
};

// bind walks only these tables, so an edit laid out from a table left out here would never get its
// text.
constexpr std::span<const Field> AllFields[] = {
    ClockFields,     VersionFields, MeasuredFields, WatchdogFields,  LimitFields,
    OperationFields, AddressFields, AclFields,      BqlActionFields, BqlCountFields};

// Paired by index with RelayNames: buildRelays takes entry i from both for the same lamp.
constexpr const char* RelayCaptions[RelayLampCount] = {"AC Fail", "DC Fail", "Battery Fail", "Module Fail",
                                                       "MA (통합경보)"};
constexpr const char* RelayNames[RelayLampCount] = {"spACF_RY", "spDCF_RY", "spBF_RY", "spMF_RY", "spMA_RY"};

// sizeHint returns this in both directions, and the fixed size policy keeps each lamp at 14 by 14
// pixels.
constexpr int LampSize = 14;

// Lime breaks out of the switch to the return below it, so Lime and any value outside the three
// enumerators show lime.
QColor shownColor(LampColor color) {
    switch (color) {
    case LampColor::Red:
        return Colors::Red;
    case LampColor::Silver:
        return Colors::Silver;
    case LampColor::Lime:
        break;
    }
    return Colors::Lime;
}

// Captions are UTF-8 literals, many of them Korean, hence fromUtf8.
QGroupBox* group(const char* caption, QWidget* parent) {
    return new QGroupBox(QString::fromUtf8(caption), parent);
}

// Rows set close together: the page holds some sixty values and must show whole between the
// toolbar and the trace memos.
QGridLayout* compactGrid(QWidget* box = nullptr) {
    // With no box the grid has no parent, so it can be nested inside a box's own layout, as
    // buildAcl does.
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    // Margins are set only when the grid is the box's layout; a nested grid takes the margins of
    // the layout around it.
    if (box)
        grid->setContentsMargins(6, 4, 6, 4);
    return grid;
}

constexpr const char* AddressSample = "255.255.255.255";
constexpr const char* UnitValueSample = "6553.5 V";            // as wide as "6553.5 A"
constexpr const char* UnitAlarmSample = "AF UV OT FF OV Etc "; // every fault flag at once

// Only the decoder writes these edits; the operator may still select and copy their text. Each
// is as wide as the widest text it can show, in the font in use, and no wider, so that the page
// keeps to the main window's width.
QLineEdit* valueEdit(const QString& name, QWidget* parent, const QString& widest) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    FitWidthTo(*edit, widest, FieldSize::Exactly);
    return edit;
}

// The widest of the fields' texts: the edits of one group share it and line up.
QString widestOf(std::span<const Field> fields, const QFontMetrics& metrics) {
    // Starts empty, so an empty field list gives an empty string; the strict comparison keeps the
    // earlier text when two widths tie.
    QString widest;
    for (const Field& field : fields) {
        const QString text = QString::fromUtf8(field.widest);
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

// Lays the fields out from row firstRow, caption left and edit right; returns the next free
// row. A field without a caption gives its edit the caption's place as well.
int addFields(UdpStatusPage& page, QGridLayout& grid, QWidget* parent, std::span<const Field> fields,
              int firstRow) {
    // Measured once with the box's font, so every edit of the group gets one width.
    const QString widest = widestOf(fields, parent->fontMetrics());
    int row = firstRow;
    for (const Field& field : fields) {
        QLineEdit* edit = valueEdit(QString::fromLatin1(field.name), parent, widest);
        // Stores the edit in the page member the table names, where bind finds it.
        page.*field.edit = edit;
        if (*field.caption == '\0') {
            grid.addWidget(edit, row, 0, 1, 2);
        } else {
            grid.addWidget(new QLabel(QString::fromUtf8(field.caption), parent), row, 0);
            // Column 1 is given the stretch by the callers, so the edit sits at the right edge and
            // the captions keep their natural width.
            grid.addWidget(edit, row, 1, Qt::AlignRight);
        }
        ++row;
    }
    // buildBql continues from this row to put its label between the two field pairs.
    return row;
}

QGroupBox* fieldGroup(UdpStatusPage& page, const char* caption, std::span<const Field> fields) {
    QGroupBox* box = group(caption, &page);
    auto* grid = compactGrid(box);
    addFields(page, *grid, box, fields, 0);
    // Extra width goes to the edit column, not to the captions.
    grid->setColumnStretch(1, 1);
    return box;
}

// A lamp with its caption to the right; the caption is also the lamp's accessible name.
StatusLamp* addLamp(QGridLayout& grid, int row, int column, const QString& name, const QString& caption,
                    QWidget* parent) {
    // The name is the object name; the caption goes to both the accessible name and the label
    // beside the lamp.
    auto* lamp = new StatusLamp(name, parent);
    lamp->setAccessibleName(caption);
    grid.addWidget(lamp, row, column);
    grid.addWidget(new QLabel(caption, parent), row, column + 1);
    return lamp;
}

// The start edit, "~" and the end edit of one range, from firstColumn on.
void addRangeRow(QGridLayout& grid, int row, int firstColumn, std::array<QLineEdit*, 2>& edits,
                 const QString& namePrefix, QWidget* parent) {
    // The ends get suffixes 1 and 2: prefix "edtACL_IP3" gives "edtACL_IP31" and "edtACL_IP32".
    // Both are sized to the widest dotted IPv4 address.
    edits[0] = valueEdit(namePrefix + QLatin1Char('1'), parent, QString::fromLatin1(AddressSample));
    edits[1] = valueEdit(namePrefix + QLatin1Char('2'), parent, QString::fromLatin1(AddressSample));
    grid.addWidget(edits[0], row, firstColumn);
    grid.addWidget(new QLabel(QStringLiteral("~"), parent), row, firstColumn + 1);
    grid.addWidget(edits[1], row, firstColumn + 2);
    // Both edit columns stretch alike and the "~" column does not, so the two ends stay the same
    // width.
    grid.setColumnStretch(firstColumn, 1);
    grid.setColumnStretch(firstColumn + 2, 1);
}

// N is deduced from both arguments, so the edit rows and the ranges must have the same count for a
// call to compile.
template <size_t N>
void showRanges(const std::array<std::array<QLineEdit*, 2>, N>& edits,
                const std::array<AddressRange, N>& ranges) {
    for (size_t n = 0; n < N; ++n) {
        ShowText(*edits[n][0], ranges[n].start);
        ShowText(*edits[n][1], ranges[n].end);
    }
}

} // namespace

// Every lamp starts lime until the first bind sets its colour.
StatusLamp::StatusLamp(const QString& name, QWidget* parent) : QWidget(parent), lampColor(Colors::Lime) {
    setObjectName(name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StatusLamp::setColor(const QColor& color) {
    // bind sets every lamp on each reply; an unchanged colour returns here without asking for a
    // repaint.
    if (color == lampColor)
        return;
    lampColor = color;
    update();
}

QSize StatusLamp::sizeHint() const {
    return {LampSize, LampSize};
}

void StatusLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(lampColor.darker(200), 1));
    painter.setBrush(lampColor);
    // The inset of 1.5 keeps the 1-pixel outline inside the widget: a 14-pixel lamp draws an 11 by
    // 11 shape with corners of radius 2.75.
    const QRectF shape = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.drawRoundedRect(shape, shape.width() / 4, shape.height() / 4);
}

// Braced lists run the builders left to right, so widgets are made and their members filled in the
// order listed; all of them finish before the constructor returns.
UdpStatusPage::UdpStatusPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet1"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 4, 4, 4);
    // Five columns of about equal height, so that the whole page shows above the trace memos.
    const std::initializer_list<QGroupBox*> boxesByColumn[] = {
        {buildClock(), buildVersion(), buildMeasurements(), buildWatchdog()},
        {buildAlarmLimits(), buildBql(), buildUnits()},
        {buildOperation(), buildAddress()},
        {buildAcl()},
        {buildRelays(), buildAlarms()},
    };
    for (const auto& boxes : boxesByColumn) {
        auto* column = new QVBoxLayout;
        for (QGroupBox* box : boxes)
            column->addWidget(box);
        // The stretch under each column keeps its boxes at the top when the columns differ in
        // height.
        column->addStretch(1);
        columns->addLayout(column);
    }
}

QString UdpStatusPage::caption() {
    return QStringLiteral("Status Information  ");
}

QGroupBox* UdpStatusPage::buildClock() {
    return fieldGroup(*this, "현재 시간 정보 ", ClockFields);
}

QGroupBox* UdpStatusPage::buildVersion() {
    return fieldGroup(*this, "F/W 버전 ", VersionFields);
}

QGroupBox* UdpStatusPage::buildMeasurements() {
    return fieldGroup(*this, "계측값 ", MeasuredFields);
}

QGroupBox* UdpStatusPage::buildWatchdog() {
    return fieldGroup(*this, "Watchdog ", WatchdogFields);
}

QGroupBox* UdpStatusPage::buildAlarmLimits() {
    return fieldGroup(*this, "경보 설정값 ", LimitFields);
}

QGroupBox* UdpStatusPage::buildOperation() {
    return fieldGroup(*this, "운용  ", OperationFields);
}

QGroupBox* UdpStatusPage::buildAddress() {
    return fieldGroup(*this, "정류기 IP 정보 ", AddressFields);
}

QGroupBox* UdpStatusPage::buildAcl() {
    // The box takes a vertical layout so that the field grid, the default ranges and the added
    // ranges stack inside it.
    QGroupBox* box = group("ACL (Access Control List)  정보 ", this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 4);
    // Made without a box because the box already has a layout; the grid is nested in that layout
    // below.
    auto* grid = compactGrid();
    addFields(*this, *grid, box, AclFields, 0);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addWidget(buildDefaultAcl(box));
    layout->addWidget(buildAclRanges(box));
    return box;
}

QGroupBox* UdpStatusPage::buildDefaultAcl(QWidget* parent) {
    QGroupBox* box = group("Default ACL ", parent);
    auto* grid = compactGrid(box);
    for (int n = 1; n <= DefaultAclRangeCount; ++n) {
        // n counts from 1 for the object names and rows count from 0: n = 1 fills row 0 with
        // "edtACL_DIP11" and "edtACL_DIP12".
        auto& edits = edtACL_DIP[size_t(n - 1)];
        addRangeRow(*grid, n - 1, 0, edits, QStringLiteral("edtACL_DIP%1").arg(n), box);
        // The controller's own ranges: shown, never the operator's to change.
        for (QLineEdit* edit : edits)
            edit->setEnabled(false);
    }
    return box;
}

QGroupBox* UdpStatusPage::buildAclRanges(QWidget* parent) {
    QGroupBox* box = group("ACL 추가 대역", parent);
    auto* grid = compactGrid(box);
    for (int n = 1; n <= AclRangeCount; ++n) {
        // The "#n" label takes column 0, so the range row starts at column 1.
        grid->addWidget(new QLabel(QStringLiteral("#%1").arg(n), box), n - 1, 0);
        addRangeRow(*grid, n - 1, 1, edtACL_IP[size_t(n - 1)], QStringLiteral("edtACL_IP%1").arg(n), box);
    }
    return box;
}

QGroupBox* UdpStatusPage::buildBql() {
    QGroupBox* box = group("BQL 정보 ", this);
    auto* grid = compactGrid(box);
    // With two action fields in rows 0 and 1, the label goes in row 2 under the edits and the two
    // count fields follow in rows 3 and 4.
    int row = addFields(*this, *grid, box, BqlActionFields, 0);
    Lab_AcCnt = new QLabel(box);
    Lab_AcCnt->setObjectName(QStringLiteral("Lab_AcCnt"));
    grid->addWidget(Lab_AcCnt, row++, 1);
    addFields(*this, *grid, box, BqlCountFields, row);
    grid->setColumnStretch(1, 1);
    return box;
}

QGroupBox* UdpStatusPage::buildRelays() {
    QGroupBox* box = group("경보접점 ", this);
    auto* grid = compactGrid(box);
    for (int i = 0; i < RelayLampCount; ++i)
        RelayLamps[size_t(i)] = addLamp(*grid, i, 0, QString::fromLatin1(RelayNames[i]),
                                        QString::fromUtf8(RelayCaptions[i]), box);
    grid->setColumnStretch(1, 1);
    return box;
}

QGroupBox* UdpStatusPage::buildAlarms() {
    QGroupBox* box = group("경보 ", this);
    auto* grid = compactGrid(box);
    // This table is the page's own, built here only for the lamp captions.
    const AlarmNameTable names = BuildAlarmNameTable();
    for (int i = 0; i < AlarmLampCount; ++i) {
        // Each entry gives the lamp's object name and the group and bit that pick its caption from
        // the table.
        const AlarmLampBit& bit = AlarmLampBits[size_t(i)];
        AlarmLamps[size_t(i)] =
            addLamp(*grid, i, 0, QString::fromLatin1(bit.name), names.name(bit.group, bit.bit), box);
    }
    grid->setColumnStretch(1, 1);
    return box;
}

QGroupBox* UdpStatusPage::buildUnits() {
    QGroupBox* box = group("정류유니트", this);
    auto* grid = compactGrid(box);
    const char* headings[] = {"VOLT(V)", "AMP(A)", "ALARM"};
    // Headings go in columns 1 to 3; column 0 holds the "# n" labels of the rows below.
    for (int column = 0; column < 3; ++column) {
        auto* heading = new QLabel(QString::fromLatin1(headings[column]), box);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, column + 1);
        grid->setColumnStretch(column + 1, 1);
    }
    // Row 0 holds the headings, so unit 0 lands in row 1, labelled "# 1".
    for (int unit = 0; unit < RectUnitCount; ++unit) {
        const int n = unit + 1;
        const auto at = size_t(unit);
        grid->addWidget(new QLabel(QStringLiteral("# %1").arg(n), box), n, 0);
        // Volt and current edits share one sample: a value with one decimal and a unit.
        edtUV[at] = valueEdit(QStringLiteral("edtUV%1").arg(n), box, QString::fromLatin1(UnitValueSample));
        edtUC[at] = valueEdit(QStringLiteral("edtUC%1").arg(n), box, QString::fromLatin1(UnitValueSample));
        edtUA[at] = valueEdit(QStringLiteral("edtUA%1").arg(n), box, QString::fromLatin1(UnitAlarmSample));
        grid->addWidget(edtUV[at], n, 1);
        grid->addWidget(edtUC[at], n, 2);
        grid->addWidget(edtUA[at], n, 3);
    }
    return box;
}

std::array<QLineEdit*, 19> UdpStatusPage::centredEdits() const {
    // Filled in a fixed order: the device ID, then both ends of each default range, then both ends
    // of each added range.
    std::array<QLineEdit*, 19> edits{};
    size_t i = 0;
    edits[i++] = edtDeviceID;
    for (const auto& pair : edtACL_DIP)
        for (QLineEdit* edit : pair)
            edits[i++] = edit;
    for (const auto& pair : edtACL_IP)
        for (QLineEdit* edit : pair)
            edits[i++] = edit;
    return edits;
}

// Reads every edit the builders stored, so it may run only after the constructor.
void UdpStatusPage::bind(const UdpStatusView& view) {
    for (std::span<const Field> fields : AllFields)
        for (const Field& field : fields)
            ShowText(*(this->*field.edit), view.*field.text);
    showRanges(edtACL_DIP, view.DefaultAclRanges);
    showRanges(edtACL_IP, view.AclRanges);
    // The label is set directly; every edit goes through ShowText.
    Lab_AcCnt->setText(view.Lab_AcCnt);
    for (size_t i = 0; i < RelayLamps.size(); ++i)
        RelayLamps[i]->setColor(shownColor(view.RelayLamps[i]));
    for (size_t i = 0; i < AlarmLamps.size(); ++i)
        AlarmLamps[i]->setColor(shownColor(view.AlarmLamps[i]));
    // The loop count comes from the view's unit list, and each unit indexes the page's edit arrays
    // by the same position.
    for (size_t unit = 0; unit < view.Units.size(); ++unit) {
        ShowText(*edtUV[unit], view.Units[unit].volt);
        ShowText(*edtUC[unit], view.Units[unit].amp);
        ShowText(*edtUA[unit], view.Units[unit].alarm);
    }
}

} // namespace qvn::udp
