#pragma once

#include <QColor>

class QProgressBar;
class QWidget;

// The progress bars of both consoles look alike: 0 to 100 %, the per cent centred on the bar and
// readable both on the part already filled and on the part still empty.
namespace qvn {

// A new gauge named name; bar is the colour of the filled part (the style's highlight when
// invalid).
QProgressBar* NewGauge(const char* name, QWidget* parent, const QColor& bar = QColor());

// Makes a progress bar of another kind (one that takes its values in batches) such a gauge.
void MakeGauge(QProgressBar* gauge, const char* name, const QColor& bar = QColor());

} // namespace qvn
