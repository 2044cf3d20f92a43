#pragma once

#include "ControlInterpreter.h"
#include "FirmwareReceiver.h"

#include <QStringList>

namespace sim {

// The controller's firmware update on the UDP link with the faults and control commands that
// belong to it:
//   update-drop N [SKIP]  let SKIP update replies through, then drop the next N
//   update-delay MS N     send the next N update replies MS milliseconds late
//   update-busy N         answer the next N start frames "already in update mode" (result 1)
//   update-image PATH     write the image of the last finished update to PATH (an error when
//                         none was kept), so a test compares it with the file it sent
// The link's own faults (drop, delay, duplicate) apply to update replies as to any other.
class FirmwareUpdateSide {
public:
    // What becomes of the reply to one update frame.
    struct Outgoing {
        QByteArray reply;
        bool drop = false;
        int delayMs = 0;
    };

    // The reply to an update frame with its faults; nothing for any other datagram.
    std::optional<Outgoing> answer(const QByteArray& datagram);
    // An update-* control line; nothing for any other command.
    std::optional<ControlAnswer> execute(const QStringList& words);

    const FirmwareReceiver& receiver() const { return m_receiver; }

private:
    FirmwareReceiver m_receiver;
    int m_dropSkip = 0;
    int m_dropsLeft = 0;
    int m_delayMs = 0;
    int m_delaysLeft = 0;
};

} // namespace sim
