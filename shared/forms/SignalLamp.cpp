#include "SignalLamp.h"

#include "shared/platform/PanelColor.h"

namespace qvn {

SignalLamp::SignalLamp(QWidget& panel, QColor onColor, QColor offColor, int litMs, QObject* parent)
    : QObject(parent), panel(panel), on(onColor), off(offColor) {
    offTimer.setSingleShot(true);
    offTimer.setInterval(litMs);
    connect(&offTimer, &QTimer::timeout, this, [this] { SetPanelColor(this->panel, off); });
    SetPanelColor(panel, off);
}

void SignalLamp::flash() {
    SetPanelColor(panel, on);
    offTimer.start(); // each signal keeps the lamp lit for the full time again
}

} // namespace qvn
