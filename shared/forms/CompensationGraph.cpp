#include "CompensationGraph.h"

#include "FieldWidth.h"
#include "shared/controller/RegisterMap.h"
#include "shared/text/NumberFormat.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace qvn {

namespace {

constexpr int PictureWidth = 260;
constexpr int PictureHeight = 120;
// Picture columns of the corner temperatures L1, L2, 25, H1, H2 and rows of the voltages H, M, L.
constexpr int Columns[5] = {20, 75, 130, 185, 240};
constexpr int Rows[3] = {20, 60, 100};

// The curve as the controller applies it: the high voltage up to L2, falling through the middle
// voltage at 25 C to the low voltage at H1, held there up to H2.
QPixmap CurvePicture() {
    QPixmap picture(PictureWidth, PictureHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    for (int x : Columns)
        painter.drawLine(x, 5, x, PictureHeight - 5);
    for (int y : Rows)
        painter.drawLine(5, y, PictureWidth - 5, y);
    painter.setPen(QPen(Qt::darkBlue, 2));
    const QPointF curve[] = {{double(Columns[0]), double(Rows[0])},
                             {double(Columns[1]), double(Rows[0])},
                             {double(Columns[2]), double(Rows[1])},
                             {double(Columns[3]), double(Rows[2])},
                             {double(Columns[4]), double(Rows[2])}};
    painter.drawPolyline(curve, 5);
    return picture;
}

QString SignedDegrees(int word) {
    return QString::number(SignedValue(word)) + QStringLiteral(" C");
}

QString CentiVolts(int word) {
    return QString::fromLatin1(FormatCentiUnit(word, 'V'));
}

} // namespace

CompensationGraph::CompensationGraph(const OperatingItems& items, QWidget* parent)
    : QGroupBox(QStringLiteral("온도보상 그래프 "), parent) {
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(CurvePicture());

    // The widest texts of a 16-bit word: above 99.99 V the formatter shows the plain number.
    const QString volts = QStringLiteral("65535 V");
    const QString degrees = QStringLiteral("-32768 C");
    edtCompV_H = display("edtCompV_H", {}, volts);
    edtCompV_M = display("edtCompV_M", QStringLiteral("54.0"), volts);
    edtCompV_L = display("edtCompV_L", {}, volts);
    mskTC_L1 = display("mskTC_L1", {}, degrees);
    mskTC = display("mskTC", QStringLiteral("25"), degrees); // the centre of the curve, fixed
    mskTC_H2 = display("mskTC_H2", {}, degrees);

    auto* grid = new QGridLayout(this);
    grid->addWidget(edtCompV_H, 0, 0);
    grid->addWidget(edtCompV_M, 1, 0);
    grid->addWidget(edtCompV_L, 2, 0);
    grid->addWidget(image, 0, 1, 3, 5);

    // The corner temperatures under the picture, the two the operator sets between the reported ones.
    auto placeItem = [&](const char* box, int row, int column, int columns = 1) {
        const int index = items.indexOf(box);
        if (index < 0)
            return;
        placed.append(index);
        auto* cell = new QHBoxLayout;
        cell->addWidget(items.box(index));
        cell->addWidget(items.controls(index), 1);
        grid->addLayout(cell, row, column, 1, columns);
    };
    grid->addWidget(mskTC_L1, 3, 1);
    placeItem("ckbTC_L2", 3, 2);
    grid->addWidget(mskTC, 3, 3);
    placeItem("ckbTC_H1", 3, 4);
    grid->addWidget(mskTC_H2, 3, 5);
    // The items below the row span it, so that they do not widen its first column.
    placeItem("ckTemp", 4, 1, 5);
    placeItem("ckbTC_V", 5, 1, 5);
    placeItem("ckbTC_Cell", 6, 1, 5);
    grid->setRowStretch(7, 1);
}

QLineEdit* CompensationGraph::display(const char* name, const QString& text, const QString& widest) {
    auto* field = new QLineEdit(text, this);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    // Wide enough for the widest text it shows, and no wider: the row under the picture holds five.
    FitWidthTo(*field, widest, FieldSize::Exactly);
    return field;
}

void CompensationGraph::fill(const InputRegisterImage& regs) {
    edtCompV_H->setText(CentiVolts(regs[reg::TempCompVoltHigh.number]));
    edtCompV_M->setText(CentiVolts(regs[reg::TempCompVoltMid.number]));
    edtCompV_L->setText(CentiVolts(regs[reg::TempCompVoltLow.number]));
    mskTC_L1->setText(SignedDegrees(regs[reg::TempCompLow1.number]));
    mskTC_H2->setText(SignedDegrees(regs[reg::TempCompHigh2.number]));
}

} // namespace qvn
