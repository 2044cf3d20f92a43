#pragma once

#include <QByteArray>

// What the request scheduler and the reply dispatcher need of the main window: its request
// methods, its timers and gauges, and the decoders that fill its pages. Tests put a recording
// host in its place.
namespace qvn {

class ConsoleHost {
public:
    virtual ~ConsoleHost() = default;

    // Requests (framed and written by the window's SendFrame).
    virtual void ReadPara(const QByteArray& startText, const QByteArray& countText) = 0;
    virtual void WritePara(int reg, int value) = 0;
    virtual void SendCommand(const QByteArray& functionText, int d1, int d2, int d3) = 0;
    virtual void SendBlockCommand(int address, int function, int kind, int subOperation, int index) = 0;
    // A whole PDU as a dialog built it (a record).
    virtual void SendFrame(const QByteArray& pdu) = 0;

    // Timers and progress.
    virtual void setSchedulerInterval(int milliseconds) = 0;
    virtual void enableScheduler() = 0;
    virtual void startClosingWrite() = 0; // Timer6: the charge-limit write one second later
    virtual void hideGauge() = 0;
    // The alarm settings dialog's re-read of the dry contacts has ended.
    virtual void endDialogRead() = 0;
    // Requests on TCP have gone unanswered for some seconds (true), or a reply came again (false).
    virtual void showNoReply(bool missing) = 0;

    // Decoders of the pages; each consumes state.RecvData from its front.
    virtual void Status_Display() = 0;
    virtual void NetBlock_Display() = 0;
    virtual void ParseRectTable() = 0;
    virtual void Log_Count(int kind) = 0;
    virtual void Log_Receive() = 0;
};

} // namespace qvn
