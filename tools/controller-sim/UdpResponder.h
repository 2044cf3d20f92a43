#pragma once

#include "AlarmLog.h"
#include "PlantImage.h"

#include <QByteArray>
#include <QDateTime>
#include <functional>
#include <optional>

namespace sim {

// Answers one datagram of the UDP console with the datagram the controller sends back. No I/O:
// the endpoint carries the datagrams, and the clock the status reply shows is handed in.
//
// Requests and their replies:
//   status (12 bytes)            the 311-byte status reply
//   IP, ACL, alarm-mask and      applied to the image, then the 8-byte acknowledgement
//   operating settings
//   log count (13 bytes, sub 1)  11 bytes: sub 1 and the number of alarm log records
//   log record (sub 2, number)   35 bytes: sub 2 and the record
// Anything else gets no reply: another magic, an unknown code, a length other than the
// request's, a setting payload out of its layout, a log sub-operation or record that does not
// exist.
class UdpResponder {
public:
    using Clock = std::function<QDateTime()>;

    // With its own alarm log.
    UdpResponder(PlantImage& plant, AlarmLog log, Clock clock);
    // With the alarm log the Modbus links serve too, so that a clear there empties it here.
    UdpResponder(PlantImage& plant, const AlarmLog* sharedLog, Clock clock);
    UdpResponder(const UdpResponder&) = delete;
    UdpResponder& operator=(const UdpResponder&) = delete;

    std::optional<QByteArray> answer(const QByteArray& datagram);

private:
    std::optional<QByteArray> logReply(const QByteArray& datagram) const;

    PlantImage& m_plant;
    AlarmLog m_ownLog;
    const AlarmLog* m_log;
    Clock m_clock;
};

} // namespace sim
