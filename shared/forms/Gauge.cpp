#include "Gauge.h"

#include "shared/platform/PanelColor.h"

#include <QPalette>
#include <QProgressBar>

namespace qvn {

QProgressBar* NewGauge(const char* name, QWidget* parent, const QColor& bar) {
    auto* gauge = new QProgressBar(parent);
    MakeGauge(gauge, name, bar);
    return gauge;
}

void MakeGauge(QProgressBar* gauge, const char* name, const QColor& bar) {
    gauge->setObjectName(QString::fromLatin1(name));
    gauge->setRange(0, 100);
    gauge->setValue(0);
    // Set outright: AlignHCenter added to the default AlignLeft would lose to it.
    gauge->setAlignment(Qt::AlignCenter);
    // The colours go in the palette, not a style sheet: a style sheet draws the text where the
    // alignment says, and the style draws the filled part's text in HighlightedText.
    QPalette palette = gauge->palette();
    if (bar.isValid())
        palette.setColor(QPalette::Highlight, bar);
    palette.setColor(QPalette::HighlightedText, ReadableTextOn(palette.color(QPalette::Highlight)));
    palette.setColor(QPalette::Text, ReadableTextOn(palette.color(QPalette::Base)));
    gauge->setPalette(palette);
}

} // namespace qvn
