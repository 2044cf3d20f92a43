/*
 * Maps a console datagram to its reply by the code after the magic. Status and log requests must
 * have their exact length. Setting codes are looked up in a table that pairs each command with its
 * acknowledgement and apply function. The log is read through m_log, which points either at the
 * responder's own copy or at a shared log.
 */
#include "UdpResponder.h"

#include "SettingFrames.h"
#include "StatusReplyBuilder.h"
#include "UdpFrames.h"
#include "WordAt.h"

namespace sim {

namespace {

constexpr int StatusRequestSize = 12;
constexpr int LogRequestSize = 13;
constexpr int LogSubAt = 10;
constexpr int LogArgumentAt = 11;
// Sub-operation values at byte 10 of a log request; the record number is the word at bytes 11-12.
constexpr quint8 LogCount = 1;
constexpr quint8 LogRecord = 2;

struct SettingFrame {
    quint32 command;
    quint32 ack;
    bool (*apply)(const QByteArray& payload, PlantImage& plant);
};

constexpr SettingFrame SettingFrames[] = {
    {CmdIpSet, AckIpSet, ApplyIpSettings},
    {CmdAclSet, AckAclSet, ApplyAclSettings},
    {CmdAlarmSet, AckAlarmSet, ApplyAlarmMasks},
    {CmdOperateSet, AckOperateSet, ApplyOperatingSettings},
};

} // namespace

UdpResponder::UdpResponder(PlantImage& plant, AlarmLog log, Clock clock)
    : m_plant(plant), m_ownLog(std::move(log)), m_log(&m_ownLog), m_clock(std::move(clock)) {}

UdpResponder::UdpResponder(PlantImage& plant, const AlarmLog* sharedLog, Clock clock)
    : m_plant(plant), m_log(sharedLog), m_clock(std::move(clock)) {}

std::optional<QByteArray> UdpResponder::answer(const QByteArray& datagram) {
    const std::optional<quint32> code = RequestCode(datagram);
    if (!code)
        return std::nullopt;
    if (*code == CmdStatus) {
        if (datagram.size() != StatusRequestSize)
            return std::nullopt;
        return StatusReply(m_plant, m_clock());
    }
    if (*code == CmdLog)
        return logReply(datagram);
    for (const SettingFrame& frame : SettingFrames) {
        if (*code != frame.command)
            continue;
        // The payload after the 8-byte header goes to the apply function; a false result yields no
        // acknowledgement.
        if (!frame.apply(datagram.mid(UdpHeaderSize), m_plant))
            return std::nullopt;
        return UdpHeader(frame.ack);
    }
    return std::nullopt;
}

std::optional<QByteArray> UdpResponder::logReply(const QByteArray& datagram) const {
    if (datagram.size() != LogRequestSize)
        return std::nullopt;
    // The reply echoes the sub byte right after its header.
    const quint8 sub = quint8(datagram[LogSubAt]);
    QByteArray reply = UdpHeader(AckLog);
    reply.append(char(sub));
    if (sub == LogCount) {
        AppendWord(reply, m_log->count());
        return reply;
    }
    if (sub == LogRecord) {
        const std::optional<QByteArray> record = m_log->record(WordAt(datagram, LogArgumentAt));
        if (!record)
            return std::nullopt;
        return reply + *record;
    }
    return std::nullopt;
}

} // namespace sim
