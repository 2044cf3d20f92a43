/*
 * Builds the Information page's widgets and fills them from a decoded status view, and paints the
 * pictures shown while connecting. The StatusPage constructor lays out GroupBox1 with an empty
 * tree slot, the main panel, and a right column of dry contacts and counts, then hides GroupBox1.
 * showContent reveals the group box, tree slot, main panel and dry-contact box. bind copies each
 * text and visibility flag from a StatusView onto the labels and lamps. ConnectPictures stacks
 * five labels in one grid cell, paints two screens once at construction, and ShowConnectPicture
 * picks which one shows from the gauge percentage.
 */
#include "StatusPage.h"
#include "shared/forms/Lamp.h"
#include "shared/forms/Named.h"

#include "shared/platform/PanelColor.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <algorithm>

namespace qvn {

namespace {

// Width and height of each lamp pixmap, and the minimum width of the grid's lamp column; each
// contact row is at least LampSize + 4 = 22 pixels high.
constexpr int LampSize = 18;

// An empty place the main window fills with a widget of its own.
QWidget* slot(const QString& name, QWidget* parent) {
    // The zero-margin vertical layout lets a widget added to it later fill the slot edge to edge.
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

// Values grow from the form's "0V" to five digits and a sign; reserving the widest text the
// registers can give keeps the columns from jumping on every reply.
void reserveWidth(QLabel& label, const QString& widestText) {
    // Measured as the label measures its own text, overhanging glyphs included.
    const QRect text = label.fontMetrics().boundingRect(QRect(), Qt::TextSingleLine, widestText);
    // The larger of the two widths is taken because glyphs can overhang their advance, while
    // trailing spaces add advance without ink. The label's margin is added on both sides.
    label.setMinimumWidth(std::max(text.width(), label.fontMetrics().horizontalAdvance(widestText)) +
                          2 * label.margin());
}

// The text is set even when the label is hidden, so it already holds the latest text once it is
// shown.
void setVisibleText(QLabel& label, const ShownText& shown) {
    label.setText(shown.text);
    label.setVisible(shown.visible);
}

// The empty text is replaced by the pixmap, which is centred in its grid cell.
QLabel* lamp(const QString& name, const QPixmap& pixmap, QWidget* parent) {
    auto* label = Named<QLabel>(name, QString(), parent);
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The tree slot gets stretch 1 and the main panel 3, so spare width is split a quarter to three
// quarters. The right column has no stretch factor and keeps its natural width.
StatusPage::StatusPage(QWidget* parent) : QWidget(parent) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);

    GroupBox1 = Named<QGroupBox>(QStringLiteral("GroupBox1"), QString(), this);
    auto* columns = new QHBoxLayout(GroupBox1);
    TreeSlot = slot(QStringLiteral("TreeSlot"), GroupBox1);
    columns->addWidget(TreeSlot, 1);
    // The build helpers parent their widgets to GroupBox1, so they run only after it exists.
    columns->addWidget(buildMainPanel(), 3);
    auto* right = new QVBoxLayout;
    right->addWidget(buildDryContacts());
    right->addWidget(buildCounts());
    right->addStretch(1);
    columns->addLayout(right);
    page->addWidget(GroupBox1);
    GroupBox1->hide();

    // The rack temperature is kept as a label text only; the form never shows it.
    Label_RT = Named<QLabel>(QStringLiteral("Label_RT"), QStringLiteral("제어내부 온도: 0C"), this);
    Label_RT->hide();
}

QWidget* StatusPage::buildMainPanel() {
    MainPanel = new QFrame(GroupBox1);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(MainPanel);

    FlowSlot = slot(QStringLiteral("FlowSlot"), MainPanel);
    // Matches the power-flow picture's fixed 560 by 300 canvas, so the slot never squeezes it.
    FlowSlot->setMinimumSize(560, 300);
    panel->addWidget(FlowSlot, 1);

    auto* values = new QHBoxLayout;
    auto* measured = new QVBoxLayout;
    Label_AC3R = Named<QLabel>(QStringLiteral("Label_AC3R"), QStringLiteral("AC전압 : 0V"), MainPanel);
    Lable_DCV = Named<QLabel>(QStringLiteral("Lable_DCV"), QStringLiteral("DC전압 : 0V"), MainPanel);
    Lable_DCA = Named<QLabel>(QStringLiteral("Lable_DCA"), QStringLiteral("DC전류 : 0A"), MainPanel);
    // All three measured values reserve the width of one text: 65535 is the largest unsigned
    // 16-bit register value.
    for (QLabel* label : {Label_AC3R, Lable_DCV, Lable_DCA}) {
        reserveWidth(*label, QStringLiteral("DC전압 : 65535 V"));
        measured->addWidget(label);
    }
    measured->addStretch(1);
    values->addLayout(measured);

    auto* setting = new QVBoxLayout;
    Label_SetV = Named<QLabel>(QStringLiteral("Label_SetV"), QStringLiteral("설정전압 : 0V"), MainPanel);
    Label_ChMode = Named<QLabel>(QStringLiteral("Label_ChMode"), QStringLiteral("충전모드 : "), MainPanel);
    Label_DA = Named<QLabel>(QStringLiteral("Label_DA"), QStringLiteral("DA :"), MainPanel);
    // The settings column reserves the width of the longest charge-mode text.
    for (QLabel* label : {Label_SetV, Label_ChMode, Label_DA}) {
        reserveWidth(*label, QStringLiteral("충전모드 : 축전지 방전시험"));
        setting->addWidget(label);
    }
    setting->addStretch(1);
    values->addLayout(setting);

    GroupBoxBatt = Named<QGroupBox>(QStringLiteral("GroupBoxBatt"), QStringLiteral("Battery "), MainPanel);
    auto* battery = new QVBoxLayout(GroupBoxBatt);
    Lable_Batt = Named<QLabel>(QStringLiteral("Lable_Batt"), QStringLiteral("전류 : 0A"), GroupBoxBatt);
    Label_BT = Named<QLabel>(QStringLiteral("Label_BT"), QStringLiteral("온도1 : 0C"), GroupBoxBatt);
    Label_BT2 = Named<QLabel>(QStringLiteral("Label_BT2"), QStringLiteral("온도2 : 0C"), GroupBoxBatt);
    for (QLabel* label : {Lable_Batt, Label_BT, Label_BT2}) {
        // A signed 16-bit current can go as low as -32768, the widest battery value.
        reserveWidth(*label, QStringLiteral("전류 : -32768 A"));
        battery->addWidget(label);
    }
    battery->addStretch(1);
    values->addWidget(GroupBoxBatt);
    panel->addLayout(values);

    Lab_Alarm_Test = Named<QLabel>(
        QStringLiteral("Lab_Alarm_Test"),
        QStringLiteral("경보시험 중이며 PC접속이 3분이상 되지 않으면 자동복귀합니다"), MainPanel);
    // Only WindowText is turned red, so the label's background stays as it is.
    QPalette warning = Lab_Alarm_Test->palette();
    warning.setColor(QPalette::WindowText, Colors::Red);
    Lab_Alarm_Test->setPalette(warning);
    QFont bold = Lab_Alarm_Test->font();
    bold.setBold(true);
    Lab_Alarm_Test->setFont(bold);
    Lab_Alarm_Test->setAlignment(Qt::AlignCenter);
    panel->addWidget(Lab_Alarm_Test);
    // It stays hidden until bind sets its visibility from the view.
    Lab_Alarm_Test->hide();
    return MainPanel;
}

QGroupBox* StatusPage::buildDryContacts() {
    FlatGroupBoxDry =
        Named<QGroupBox>(QStringLiteral("FlatGroupBoxDry"), QStringLiteral("Dry Contact Alarm"), GroupBox1);
    FlatGroupBoxDry->setFlat(true);
    auto* grid = new QGridLayout(FlatGroupBoxDry);
    grid->setColumnMinimumWidth(0, LampSize);
    grid->setColumnStretch(1, 1);
    // Both lamp pixmaps are painted once and reused for every row.
    const QPixmap normal = PaintLamp(Colors::Lime, LampSize);
    const QPixmap alarm = PaintLamp(Colors::Red, LampSize);
    // The index i is zero-based for the arrays, while n = i + 1 numbers the object names and
    // captions.
    for (int i = 0; i < StatusContactCount; ++i) {
        const int n = i + 1;
        const auto at = size_t(i);
        // The two lamps share one cell: the decode shows at most one of them.
        ImDryNor[at] = lamp(QStringLiteral("ImDry%1Nor").arg(n), normal, FlatGroupBoxDry);
        ImDryArm[at] = lamp(QStringLiteral("ImDry%1Arm").arg(n), alarm, FlatGroupBoxDry);
        ImDryArm[at]->hide();
        Lable_Contact[at] = Named<ClickLabel>(QStringLiteral("Lable_Contact%1").arg(n),
                                              QStringLiteral("Dry Contact #%1").arg(n), FlatGroupBoxDry);
        grid->addWidget(ImDryNor[at], i, 0);
        grid->addWidget(ImDryArm[at], i, 0);
        grid->addWidget(Lable_Contact[at], i, 1);
        // Unused contacts hide their row; the others keep their place.
        grid->setRowMinimumHeight(i, LampSize + 4);
    }
    return FlatGroupBoxDry;
}

QGroupBox* StatusPage::buildCounts() {
    Count_GroupBox = Named<QGroupBox>(QStringLiteral("Count_GroupBox"), QStringLiteral("Count "), GroupBox1);
    auto* counts = new QVBoxLayout(Count_GroupBox);
    Label_DchCnt =
        Named<QLabel>(QStringLiteral("Label_DchCnt"), QStringLiteral("방전시험시간 : "), Count_GroupBox);
    Label_AcCnt =
        Named<ClickLabel>(QStringLiteral("Label_AcCnt"), QStringLiteral("AC 복전 후 :"), Count_GroupBox);
    Label_OpCnt =
        Named<ClickLabel>(QStringLiteral("Label_OpCnt"), QStringLiteral("평상시 운용 :"), Count_GroupBox);
    // The widest texts the counters give: 65535 hours and minutes, 32-bit counts.
    reserveWidth(*Label_DchCnt, QStringLiteral("방전시험 65535분 (3932100초) : 65535"));
    reserveWidth(*Label_AcCnt, QStringLiteral("AC 복전 후 65535시간 (235926000) : 4294967295"));
    reserveWidth(*Label_OpCnt, QStringLiteral("평상시 운용 65535시간 (235926000) : 4294967295"));
    // The list's type is named because it mixes QLabel* and ClickLabel*, which a braced list
    // cannot deduce to one type.
    for (QLabel* label : std::initializer_list<QLabel*>{Label_DchCnt, Label_AcCnt, Label_OpCnt})
        counts->addWidget(label);
    // showContent does not show this box, so it stays hidden after it.
    Count_GroupBox->hide();
    return Count_GroupBox;
}

void StatusPage::showContent() {
    // The casts give all four elements one type, QWidget*, so the braced list can deduce it.
    for (QWidget* widget : {static_cast<QWidget*>(GroupBox1), TreeSlot, static_cast<QWidget*>(MainPanel),
                            static_cast<QWidget*>(FlatGroupBoxDry)})
        widget->show();
}

// Each index of view.Contacts addresses the fixed contact arrays, so Contacts must hold no more
// than StatusContactCount entries.
void StatusPage::bind(const StatusView& view) {
    Label_AC3R->setText(view.Label_AC3R);
    Lable_DCV->setText(view.Lable_DCV);
    Lable_DCA->setText(view.Lable_DCA);
    Label_SetV->setText(view.Label_SetV);
    Label_ChMode->setText(view.Label_ChMode);
    setVisibleText(*Label_DA, view.Label_DA);
    Lable_Batt->setText(view.Lable_Batt);
    setVisibleText(*Label_BT, view.Label_BT);
    setVisibleText(*Label_BT2, view.Label_BT2);
    Label_RT->setText(view.Label_RT);
    for (size_t i = 0; i < view.Contacts.size(); ++i) {
        const ContactView& contact = view.Contacts[i];
        Lable_Contact[i]->setText(contact.name);
        Lable_Contact[i]->setVisible(contact.labelVisible);
        // Alarm and normal lamps are set independently; since they share a cell, the view decides
        // which one, if any, shows.
        ImDryArm[i]->setVisible(contact.alarmVisible);
        ImDryNor[i]->setVisible(contact.normalVisible);
    }
    setVisibleText(*Label_DchCnt, view.Label_DchCnt);
    setVisibleText(*Label_AcCnt, view.Label_AcCnt);
    setVisibleText(*Label_OpCnt, view.Label_OpCnt);
    Lab_Alarm_Test->setVisible(view.Lab_Alarm_TestVisible);
}

bool StatusPage::daLabelShown() const {
    // isHidden reads the label's own flag, so the answer holds even while GroupBox1 or the page is
    // hidden, where isVisible would be false.
    return !Label_DA->isHidden();
}

namespace {

// Both connect screens are painted at this fixed size. The label shows them centred without
// scaling them.
constexpr QSize ScreenSize{640, 400};
const QColor ScreenBackground{0x10, 0x20, 0x48};
const QColor ScreenInk{0xE8, 0xEE, 0xF8};

// The plant the console watches, in outline: mains, the rectifier, the DC bus feeding the load
// and the battery, and the controller linked to this PC.
void drawPlant(QPainter& painter, const QRectF& area) {
    // Everything is measured in units of a sixth of the area's height. For the area connectScreen
    // passes, 480 by 210 at (80, 90), unit is 35 and busY is 160.
    const qreal unit = area.height() / 6;
    const qreal busY = area.top() + unit * 2;
    const QRectF mains(area.left(), busY - unit / 2, unit, unit);
    const QRectF rectifier(area.left() + unit * 2, busY - unit * 0.75, unit * 1.8, unit * 1.5);
    const QRectF load(area.right() - unit * 1.5, busY - unit / 2, unit * 1.5, unit);
    const QRectF battery(area.left() + unit * 5, busY + unit * 1.5, unit * 1.4, unit * 0.9);
    // The controller sits under the rectifier, left-aligned with it, with its bottom 1.2 units
    // above the area's bottom.
    const QRectF controller(rectifier.left(), area.bottom() - unit * 1.2, unit * 1.8, unit);

    painter.drawEllipse(mains);
    QPainterPath wave;
    wave.moveTo(mains.left() + unit * 0.2, busY);
    wave.cubicTo(mains.left() + unit * 0.4, busY - unit * 0.4, mains.left() + unit * 0.5, busY - unit * 0.4,
                 mains.center().x(), busY);
    wave.cubicTo(mains.right() - unit * 0.5, busY + unit * 0.4, mains.right() - unit * 0.4, busY + unit * 0.4,
                 mains.right() - unit * 0.2, busY);
    painter.drawPath(wave);
    painter.drawRect(rectifier);
    painter.drawLine(rectifier.bottomLeft(), rectifier.topRight());
    painter.drawRect(load);
    painter.drawRect(battery);
    painter.drawLine(QPointF(battery.center().x(), battery.top()), QPointF(battery.center().x(), busY));
    painter.drawLine(QPointF(mains.right(), busY), QPointF(rectifier.left(), busY));
    painter.drawLine(QPointF(rectifier.right(), busY), QPointF(load.left(), busY));
    painter.drawRect(controller);
    painter.drawLine(QPointF(controller.center().x(), controller.top()),
                     QPointF(controller.center().x(), rectifier.bottom()));
    // The PC box is as wide as the load and sits level with the controller's top, three quarters
    // of its height. A 0.6-unit line is drawn at the controller's bottom under it.
    const QRectF pc(load.left(), controller.top(), load.width(), controller.height() * 0.75);
    painter.drawRect(pc);
    painter.drawLine(QPointF(pc.center().x() - unit * 0.3, controller.bottom()),
                     QPointF(pc.center().x() + unit * 0.3, controller.bottom()));
    // The dashed pen is set last, so only the link line is dashed.
    QPen link = painter.pen();
    link.setStyle(Qt::DashLine);
    painter.setPen(link);
    painter.drawLine(QPointF(controller.right(), controller.center().y()),
                     QPointF(pc.left(), controller.center().y()));
}

// The settings being read: a sheet of records, the first ones done.
void drawSettingsSheet(QPainter& painter, const QRectF& area) {
    constexpr int Rows = 6;
    constexpr int RowsRead = 4;
    // The sheet is 0.9 of the area's height wide, centred. With height 210, rowHeight is 30 and
    // the sheet is 189 wide.
    const qreal width = area.height() * 0.9;
    const QRectF sheet(area.center().x() - width / 2, area.top(), width, area.height());
    painter.drawRect(sheet);
    const qreal rowHeight = sheet.height() / (Rows + 1);
    for (int row = 0; row < Rows; ++row) {
        // Each bar starts 0.6 of a row below its row's top and is half a row high. The first
        // RowsRead bars are filled with ink and get a tick, the rest a lighter background shade.
        const qreal y = sheet.top() + rowHeight * (row + 0.6);
        const QRectF bar(sheet.left() + rowHeight, y, sheet.width() - rowHeight * 1.6, rowHeight * 0.5);
        painter.fillRect(bar, row < RowsRead ? ScreenInk : ScreenBackground.lighter(160));
        if (row < RowsRead) {
            const QPointF tick(sheet.left() + rowHeight * 0.3, y + rowHeight * 0.25);
            painter.drawPolyline(QPolygonF{tick, tick + QPointF(rowHeight * 0.15, rowHeight * 0.2),
                                           tick + QPointF(rowHeight * 0.45, -rowHeight * 0.25)});
        }
    }
}

// Both screens share a frame: the product name above, what is going on below, a figure between.
QPixmap connectScreen(const QString& status, void (*drawFigure)(QPainter&, const QRectF&)) {
    QPixmap pixmap(ScreenSize);
    pixmap.fill(ScreenBackground);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ScreenInk, 2));
    const QRectF frame(QPointF(0, 0), QSizeF(ScreenSize));

    QFont title = painter.font();
    title.setPointSize(22);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(frame.adjusted(0, 20, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("QVN-7180"));

    // The figure area is inset 80 pixels on both sides, 90 below the top to clear the title, and
    // 100 above the bottom for the caption.
    drawFigure(painter, frame.adjusted(80, 90, -80, -100));

    QFont caption = painter.font();
    caption.setPointSize(13);
    caption.setBold(false);
    painter.setFont(caption);
    // The caption is aligned to a bottom edge 30 pixels above the screen's bottom.
    painter.drawText(frame.adjusted(0, 0, 0, -30), Qt::AlignHCenter | Qt::AlignBottom, status);
    return pixmap;
}

QLabel* picture(const QString& name, QWidget* parent) {
    auto* label = Named<QLabel>(name, QString(), parent);
    label->setAlignment(Qt::AlignCenter);
    // The picture fills whatever room the page has; it must not make the window grow.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Each picture starts hidden until ShowConnectPicture selects it.
    label->hide();
    return label;
}

void setScreenPicture(QLabel& label, const QPixmap& screen) {
    label.setPixmap(screen);
    // When the label is larger than the pixmap, the filled background around it matches the screen
    // colour.
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, ScreenBackground);
    label.setPalette(palette);
}

} // namespace

ConnectPictures::ConnectPictures(QWidget* parent) : QWidget(parent) {
    // Only a picture: clicks go to whatever lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* stack = new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    Image4 = picture(QStringLiteral("Image4"), this);
    Image5 = picture(QStringLiteral("Image5"), this);
    Image7 = picture(QStringLiteral("Image7"), this);
    Image8 = picture(QStringLiteral("Image8"), this);
    Image9 = picture(QStringLiteral("Image9"), this);
    for (QLabel* image : {Image4, Image5, Image7, Image8, Image9})
        stack->addWidget(image, 0, 0);
    // Only Image4 and Image9 get a pixmap; the other three stay empty.
    setScreenPicture(*Image4, connectScreen(QStringLiteral("제어기에 접속하는 중입니다..."), drawPlant));
    setScreenPicture(*Image9,
                     connectScreen(QStringLiteral("제어기 설정을 읽는 중입니다..."), drawSettingsSheet));
}

void ConnectPictures::ShowConnectPicture(int gaugePercent) {
    // The gauge stays at 100 after the last step; the first decoded reply takes over from there.
    if (gaugePercent >= 100)
        return;
    // Gauge values below 50, negatives included, show Image4 and 50 to 99 show Image9; for
    // example, 49 gives Image4 and 50 gives Image9.
    QLabel* shown = gaugePercent < 50 ? Image4 : Image9;
    for (QLabel* image : {Image4, Image5, Image7, Image8, Image9})
        image->setVisible(image == shown);
}

} // namespace qvn
