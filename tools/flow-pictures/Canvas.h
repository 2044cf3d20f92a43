#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

// A transparent picture and an antialiased painter on it: every picture starts here.
namespace qvn::flow_pictures {

inline QImage blankPicture(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

inline void smooth(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
}

} // namespace qvn::flow_pictures
