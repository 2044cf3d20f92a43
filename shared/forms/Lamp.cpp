/*
 * Paints a round lamp into a transparent square pixmap. A radial gradient runs from a lighter tint
 * near the upper left to a darker edge, outlined in a much darker shade.
 */
#include "Lamp.h"

#include <QPainter>
#include <QRadialGradient>

namespace qvn {

QPixmap PaintLamp(const QColor& color, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(size * 0.35, size * 0.35, size * 0.6);
    glow.setColorAt(0, color.lighter(170));
    glow.setColorAt(1, color.darker(130));
    painter.setBrush(glow);
    painter.setPen(QPen(color.darker(220), 1));
    // The 1.5-pixel inset keeps the antialiased outline inside, so size 16 draws a 13-pixel
    // circle.
    painter.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    return pixmap;
}

} // namespace qvn
