/*
 * Keeps a record of everything the update shows and passes each change on to the bound view, if
 * there is one. moveTo silences the old dialog's timers and replays the record into the new
 * dialog. startOver wipes the record for a new update.
 */
#include "FirmwareUpdateShown.h"

namespace qvn::udp {

void FirmwareUpdateShown::startOver(FirmwareUpdateView* next) {
    *this = FirmwareUpdateShown{};
    view = next;
}

void FirmwareUpdateShown::moveTo(FirmwareUpdateView& next) {
    // Rebinding the same dialog would add its log lines to it a second time.
    if (view == &next)
        return; // it shows all of it already
    if (view) {
        view->setResendTimer(false);
        view->setFlashTimer(false);
    }
    view = &next;
    for (const QString& line : lines)
        next.addLogLine(line);
    next.setGauge(percent);
    next.setStatusText(statusText);
    next.setResendTimer(resendTimer);
    next.setFlashTimer(flashTimer);
}

void FirmwareUpdateShown::addLogLine(const QString& line) {
    lines.append(line);
    if (view)
        view->addLogLine(line);
}

void FirmwareUpdateShown::setGauge(int value) {
    percent = value;
    if (view)
        view->setGauge(value);
}

void FirmwareUpdateShown::setStatusText(const QString& text) {
    statusText = text;
    if (view)
        view->setStatusText(text);
}

void FirmwareUpdateShown::setResendTimer(bool running) {
    resendTimer = running;
    if (view)
        view->setResendTimer(running);
}

void FirmwareUpdateShown::setFlashTimer(bool running) {
    flashTimer = running;
    if (view)
        view->setFlashTimer(running);
}

} // namespace qvn::udp
