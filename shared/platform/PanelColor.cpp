#include "PanelColor.h"

#include <QPalette>
#include <QWidget>

namespace qvn {

void SetPanelColor(QWidget& panel, const QColor& color) {
    // The connect lamp is set on every request: a panel already this colour is left alone.
    if (panel.autoFillBackground() && panel.palette().color(QPalette::Window) == color)
        return;
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, color);
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
}

QColor PanelColor(const QWidget& panel) {
    return panel.palette().color(QPalette::Window);
}

} // namespace qvn
