#pragma once

#include <QString>

namespace qvn::udp {

// What the firmware update session shows and which of the dialog's timers run.
class FirmwareUpdateView {
public:
    virtual ~FirmwareUpdateView() = default;
    virtual void addLogLine(const QString& line) = 0;    // Memo3
    virtual void setGauge(int percent) = 0;              // Gauge
    virtual void setStatusText(const QString& text) = 0; // lbDonwST
    virtual void setResendTimer(bool running) = 0;       // Timer2, 1000 ms: Timer2Timer
    virtual void setFlashTimer(bool running) = 0;        // Timer1, 100 ms: Timer1Timer
};

} // namespace qvn::udp
