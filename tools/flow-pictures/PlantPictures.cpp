/*
 * Paints the plant's still pictures, each on a transparent canvas of its own fixed size, with
 * leads running out to the picture's edge. Each function owns its painter and returns the finished
 * image. Shared helpers supply the outline pen, a one-period sine path and the DC symbol.
 */
#include "PlantPictures.h"

#include "Canvas.h"
#include "console/forms/pages/FlowPictureSet.h"
#include "Palette.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace qvn::flow_pictures {

namespace {

constexpr qreal OutlineWidth = 2.5;

// Round caps and joins soften line ends and corners; the defaults give the ink outline most shapes
// use.
QPen outlinePen(const QColor& colour = palette::Ink, qreal width = OutlineWidth) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// One full period of a sine wave filling box, the symbol of alternating current.
QPainterPath sinePath(const QRectF& box) {
    // The curve is 49 points joined by 48 straight segments, with t running from 0 to 1 across the
    // box's width.
    constexpr int Samples = 48;
    QPainterPath path;
    for (int i = 0; i <= Samples; ++i) {
        const qreal t = qreal(i) / Samples;
        const QPointF point(box.left() + t * box.width(),
                            box.center().y() - std::sin(2 * std::numbers::pi * t) * box.height() / 2);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    return path;
}

// The symbol of direct current: a solid line over a dashed one, filling box.
void drawDcSymbol(QPainter& painter, const QRectF& box) {
    painter.setPen(outlinePen(palette::Ink, 3));
    painter.drawLine(QPointF(box.left(), box.top()), QPointF(box.right(), box.top()));
    // The width is split into five dash lengths, with dashes at 0, 2 and 4 and gaps between, so
    // the row spans the whole box; a 22-wide box gives dashes 4.4 long.
    const qreal dash = box.width() / 5;
    for (int i = 0; i < 3; ++i) {
        const qreal x = box.left() + 2 * i * dash;
        painter.drawLine(QPointF(x, box.bottom()), QPointF(x + dash, box.bottom()));
    }
}

// A wire from the picture's edge to its equipment, where a strip of arrows joins it.
void drawLead(QPainter& painter, QPointF from, QPointF to) {
    painter.setPen(outlinePen());
    painter.drawLine(from, to);
}

} // namespace

QImage drawSource() {
    QImage image = blankPicture(SourceSize);
    QPainter painter(&image);
    smooth(painter);
    const QRectF circle(6, 6, 66, 66);
    drawLead(painter, QPointF(circle.right(), circle.center().y()),
             QPointF(SourceSize.width(), circle.center().y()));
    painter.setPen(outlinePen());
    painter.setBrush(palette::Face);
    painter.drawEllipse(circle);
    painter.setPen(outlinePen(palette::Mains, 3.5));
    // The sine path is open, and the Face brush would otherwise fill it.
    painter.setBrush(Qt::NoBrush);
    // The inset of 15 on each side and 22 top and bottom leaves a 36 by 22 box centred in the
    // 66-wide circle.
    painter.drawPath(sinePath(circle.adjusted(15, 22, -15, -22)));
    return image;
}

QImage drawRectifier() {
    QImage image = blankPicture(RectifierSize);
    QPainter painter(&image);
    smooth(painter);
    const QRectF box(8, 8, 74, 74);
    const qreal middle = box.center().y();
    drawLead(painter, QPointF(0, middle), QPointF(box.left(), middle));
    drawLead(painter, QPointF(box.right(), middle), QPointF(RectifierSize.width(), middle));
    painter.setPen(outlinePen());
    painter.setBrush(palette::Face);
    QPainterPath outline;
    outline.addRoundedRect(box, 6, 6);
    painter.drawPath(outline);
    // AC comes in at the upper left, DC leaves at the lower right of the diagonal, which
    // stops at the rounded corners.
    painter.save();
    painter.setClipPath(outline);
    painter.drawLine(box.bottomLeft(), box.topRight());
    painter.restore();
    painter.setPen(outlinePen(palette::Mains, 3));
    // With the box spanning 8 to 82, the sine covers x 17-41, y 20-32, and the DC symbol covers x
    // 50-72, y 58-66.
    painter.drawPath(sinePath(QRectF(box.left() + 9, box.top() + 12, 24, 12)));
    drawDcSymbol(painter, QRectF(box.right() - 32, box.bottom() - 24, 22, 8));
    return image;
}

QImage drawBus() {
    QImage image = blankPicture(BusSize);
    QPainter painter(&image);
    smooth(painter);
    // The bar spans the full width with a 5-pixel margin above and below.
    const QRectF bar(0, 5, BusSize.width(), BusSize.height() - 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::Bus);
    painter.drawRoundedRect(bar, 3, 3);
    painter.setPen(outlinePen(palette::BusShine, 2));
    painter.drawLine(QPointF(bar.left() + 4, bar.top() + 4), QPointF(bar.right() - 4, bar.top() + 4));
    return image;
}

QImage drawLoad() {
    QImage image = blankPicture(LoadSize);
    QPainter painter(&image);
    smooth(painter);
    const QRectF cabinet(12, 6, 60, 68);
    // The lead sits at half the picture's height, not at the cabinet's centre at y 40.
    const qreal middle = LoadSize.height() / 2.0;
    drawLead(painter, QPointF(0, middle), QPointF(cabinet.left(), middle));
    painter.setPen(outlinePen());
    painter.setBrush(palette::Face);
    painter.drawRoundedRect(cabinet, 5, 5);
    // Three shelves of equipment, each with its lamp lit: the load draws power.
    constexpr int Shelves = 3;
    for (int i = 0; i < Shelves; ++i) {
        // Shelves start 9 below the cabinet top and repeat every 18, so the third ends at
        // 6+9+36+12 = 63, inside the cabinet's bottom at 74.
        const QRectF shelf(cabinet.left() + 8, cabinet.top() + 9 + i * 18, cabinet.width() - 16, 12);
        painter.setPen(outlinePen(palette::Ink, 1.5));
        painter.setBrush(palette::Shelf);
        painter.drawRoundedRect(shelf, 2, 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::Flow);
        painter.drawEllipse(QPointF(shelf.right() - 7, shelf.center().y()), 3, 3);
    }
    return image;
}

QImage drawBattery(bool charging) {
    const QColor& colour = charging ? palette::Charge : palette::Discharge;
    const QColor& light = charging ? palette::ChargeLight : palette::DischargeLight;
    QImage image = blankPicture(BatterySize);
    QPainter painter(&image);
    smooth(painter);
    const QRectF cap(28, 4, 24, 9);
    // The body starts where the cap ends (y 13) and leaves 4 pixels free at the bottom.
    const QRectF body(12, cap.bottom(), 56, BatterySize.height() - cap.bottom() - 4);
    drawLead(painter, QPointF(cap.center().x(), 0), QPointF(cap.center().x(), cap.top()));
    painter.setPen(outlinePen(colour, 3));
    painter.setBrush(colour);
    painter.drawRoundedRect(cap, 2, 2);
    painter.setBrush(palette::Shelf);
    painter.drawRoundedRect(body, 6, 6);

    // The charge level: high while charging, lower while it gives its energy away.
    const QRectF inside = body.adjusted(6, 6, -6, -6);
    const qreal level = charging ? 0.8 : 0.45;
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    // The fill keeps the bottom share of the inside given by level: 0.8 lowers its top by a fifth
    // of the inside's height.
    painter.drawRoundedRect(inside.adjusted(0, inside.height() * (1 - level), 0, 0), 3, 3);

    painter.setBrush(colour);
    // The symbol's points are offsets from the inside's centre, so it stays centred whatever the
    // picture's height.
    const QPointF c = inside.center();
    if (charging) {
        // A lightning bolt: energy going in.
        painter.drawPolygon(QPolygonF({c + QPointF(4, -22), c + QPointF(-10, 3), c + QPointF(-1, 3),
                                       c + QPointF(-4, 22), c + QPointF(10, -3), c + QPointF(1, -3)}));
    } else {
        // An arrow up, towards the bus: energy going out.
        painter.drawPolygon(
            QPolygonF({c + QPointF(0, -20), c + QPointF(13, -4), c + QPointF(5, -4), c + QPointF(5, 18),
                       c + QPointF(-5, 18), c + QPointF(-5, -4), c + QPointF(-13, -4)}));
    }
    return image;
}

} // namespace qvn::flow_pictures
