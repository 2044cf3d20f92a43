#pragma once

#include <QColor>
#include <QPixmap>

namespace qvn {

// A round status lamp of the given colour and size in pixels, with a soft highlight.
QPixmap PaintLamp(const QColor& color, int size);

} // namespace qvn
