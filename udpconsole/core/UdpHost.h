#pragma once

#include <QByteArray>
#include <QString>

// What the senders, the scheduler and the receive dispatch need of the UDP console's main
// window: its socket, its two trace memos, Timer1, its dialogs and the decoders that fill its
// pages. Tests put a recording host in its place.
namespace qvn::udp {

class UdpHost {
public:
    virtual ~UdpHost() = default;

    // One datagram, unchanged, to the controller (edtHostIP at this moment, ControllerPort).
    virtual void SendToController(const QByteArray& frame) = 0;
    // The address in edtHostIP: only datagrams from it are acted on.
    virtual QString controllerAddress() const = 0;

    // A line added to the send trace Memo2 / the receive trace memo1.
    virtual void traceSend(const QString& line) = 0;
    virtual void traceReceive(const QString& line) = 0;
    // Empties both memos.
    virtual void clearTraces() = 0;
    // Characters held by the fuller of the two memos.
    virtual qsizetype traceCharacters() const = 0;

    // Timer1's interval; the host leaves a timer that already has it alone.
    virtual void setSchedulerInterval(int milliseconds) = 0;
    // An IP, ACL, alarm or operating settings dialog is open.
    virtual bool settingsDialogOpen() const = 0;

    // Decoders; state.RecvData holds the same datagram.
    virtual void StatusReply_Display(const QByteArray& reply) = 0; // ACK_STATUS, 311 bytes or more
    virtual void ReFusing(const QByteArray& reply) = 0;            // ACK_UPDATE, 12 bytes or more
    // A count reply was accepted: state.HistoryTotal already holds records; the history
    // window's grid gets records + 1 rows.
    virtual void Log_Count(int records) = 0;
    // A record reply (35 bytes or more), in any state: the log download decides whether it
    // answers the record awaited and fills a row. False when it is a late copy of a record shown
    // already, so that the record asked still waits for its own answer.
    virtual bool Log_Receive(const QByteArray& reply) = 0;
};

} // namespace qvn::udp
