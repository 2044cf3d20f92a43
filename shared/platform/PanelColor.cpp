#include "PanelColor.h"

#include <QPalette>
#include <QWidget>

#include <cmath>

namespace qvn {

namespace {

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
double Luminance(const QColor& color) {
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

} // namespace

QColor ReadableTextOn(const QColor& background) {
    // Contrast ratios (L1 + 0.05) / (L2 + 0.05) against white (L 1) and black (L 0).
    const double luminance = Luminance(background);
    const double withWhite = 1.05 / (luminance + 0.05);
    const double withBlack = (luminance + 0.05) / 0.05;
    return withWhite > withBlack ? QColor(Qt::white) : QColor(Qt::black);
}

void SetPanelColor(QWidget& panel, const QColor& color) {
    // The connect lamp is set on every request: a panel already this colour is left alone.
    if (panel.autoFillBackground() && panel.palette().color(QPalette::Window) == color)
        return;
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, ReadableTextOn(color));
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
}

QColor PanelColor(const QWidget& panel) {
    return panel.palette().color(QPalette::Window);
}

} // namespace qvn
