#pragma once

#include <QColor>

class QWidget;

// Lamp panels show state by their background colour. The names are the colours the forms were
// designed with.
namespace qvn {

namespace Colors {
inline const QColor Lime{0x00, 0xFF, 0x00};
inline const QColor Gray{0x80, 0x80, 0x80};
inline const QColor Navy{0x00, 0x00, 0x80};
inline const QColor Teal{0x00, 0x80, 0x80};
inline const QColor Red{0xFF, 0x00, 0x00};
inline const QColor Silver{0xC0, 0xC0, 0xC0};
} // namespace Colors

// Sets the panel's background and writes its text in black or white, whichever reads better on
// it (a lit navy TX lamp takes white text, a lime one black).
void SetPanelColor(QWidget& panel, const QColor& color);
// Black or white, whichever contrasts more with background.
QColor ReadableTextOn(const QColor& background);
QColor PanelColor(const QWidget& panel);

} // namespace qvn
