#include "PanelColor.h"

#include <QPalette>
#include <QWidget>

namespace qvn {

void SetPanelColor(QWidget& panel, const QColor& color) {
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, color);
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
}

QColor PanelColor(const QWidget& panel) {
    return panel.palette().color(QPalette::Window);
}

} // namespace qvn
