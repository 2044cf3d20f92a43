#pragma once

#include "FirmwareUpdateView.h"

#include <QString>
#include <QStringList>

// What a firmware update has shown so far: its log lines, its gauge and status text, and which of
// the dialog's two timers it keeps running. The session shows everything through this: each change
// goes on to the dialog that shows the update and is kept, so that a dialog the operator opens
// while the update runs shows it as it stands and takes its timers over. The file itself is the
// session's FileData; a dialog draws its bounded text from there, so no copy of it is kept here.
namespace qvn::udp {

class FirmwareUpdateShown : public FirmwareUpdateView {
public:
    // A new update, or none: nothing shown yet, and view (if any) shows what comes.
    void startOver(FirmwareUpdateView* view);
    // view shows the update from now on, beginning with what was shown so far. The dialog that
    // showed it before runs none of its timers any more: its ticks would send each block twice.
    void moveTo(FirmwareUpdateView& view);
    FirmwareUpdateView* shownIn() const { return view; }

    const QStringList& log() const { return lines; }
    int gauge() const { return percent; }
    const QString& status() const { return statusText; }
    bool resending() const { return resendTimer; }
    bool flashing() const { return flashTimer; }

    // FirmwareUpdateView
    void addLogLine(const QString& line) override;
    void setGauge(int percent) override;
    void setStatusText(const QString& text) override;
    void setResendTimer(bool running) override;
    void setFlashTimer(bool running) override;

private:
    FirmwareUpdateView* view = nullptr;
    QStringList lines;
    int percent = 0;
    QString statusText;
    bool resendTimer = false;
    bool flashTimer = false;
};

} // namespace qvn::udp
