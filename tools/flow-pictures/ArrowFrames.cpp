#include "ArrowFrames.h"

#include "Canvas.h"
#include "Palette.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <QTransform>

namespace qvn::flow_pictures {

namespace {

// Distance between two chevrons. The frames move them by Pitch / FrameCount each, so eleven
// frames carry every chevron exactly to the place of the next one.
constexpr qreal Pitch = 22;
constexpr qreal ChevronHalfLength = 4;
constexpr qreal ChevronHalfWidth = 7;
constexpr qreal Fade = 10; // the chevrons fade in and out over this length at the strip's ends

struct StripStyle {
    QSize size;
    bool vertical;
    QColor colour;
    bool pointsBack; // the chevrons point against the direction the frames move them
};

StripStyle styleOf(ArrowSet set) {
    switch (set) {
    case ArrowSet::Charge:
        return {BattStripSize, true, palette::Charge, false};
    case ArrowSet::Discharge:
        return {BattStripSize, true, palette::Discharge, true};
    case ArrowSet::Plant:
        break;
    }
    return {StripSize, false, palette::Flow, false};
}

// Painting happens in strip coordinates: x along the strip, y across it. A vertical strip
// swaps the two axes, which turns "along" into "down".
QTransform stripTransform(bool vertical) {
    return vertical ? QTransform(0, 1, 1, 0, 0, 0) : QTransform();
}

QSizeF stripExtent(const StripStyle& style) {
    return style.vertical ? QSizeF(style.size.height(), style.size.width()) : QSizeF(style.size);
}

QPolygonF chevron(qreal centre, qreal middle, bool pointsBack) {
    const qreal back = pointsBack ? ChevronHalfLength : -ChevronHalfLength;
    const qreal point = -back;
    return QPolygonF({QPointF(centre + back, middle - ChevronHalfWidth), QPointF(centre + point, middle),
                      QPointF(centre + back, middle + ChevronHalfWidth)});
}

QImage drawChevrons(const StripStyle& style, int frame) {
    const QSizeF extent = stripExtent(style);
    QImage layer = blankPicture(style.size);
    QPainter painter(&layer);
    smooth(painter);
    painter.setTransform(stripTransform(style.vertical));
    painter.setPen(QPen(style.colour, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal offset = (frame - 1) * Pitch / FrameCount;
    for (qreal x = offset - Pitch; x < extent.width() + Pitch; x += Pitch)
        painter.drawPolyline(chevron(x, extent.height() / 2, style.pointsBack));

    QLinearGradient ends(0, 0, extent.width(), 0);
    ends.setColorAt(0, Qt::transparent);
    ends.setColorAt(Fade / extent.width(), Qt::black);
    ends.setColorAt(1 - Fade / extent.width(), Qt::black);
    ends.setColorAt(1, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(QRectF(QPointF(0, 0), extent), ends);
    return layer;
}

} // namespace

QImage drawArrowFrame(ArrowSet set, int frame) {
    const StripStyle style = styleOf(set);
    const QSizeF extent = stripExtent(style);
    QImage image = blankPicture(style.size);
    QPainter painter(&image);
    smooth(painter);
    painter.setTransform(stripTransform(style.vertical));
    // The track runs from edge to edge so the strip joins the pictures on both sides.
    painter.setPen(QPen(palette::Track, 4, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(0, extent.height() / 2), QPointF(extent.width(), extent.height() / 2));
    painter.resetTransform();
    painter.drawImage(0, 0, drawChevrons(style, frame));
    return image;
}

} // namespace qvn::flow_pictures
