/*
 * A ConsoleHost double for the scheduler and dispatcher tests: each override appends one readable
 * line to calls, and each request override also builds the PDU the window would send and passes it
 * to sent, which marks the link taken in the shared MainState. The display callbacks record how
 * many reply bytes the state holds, and Log_Count copies historyTotal into the state, so a test
 * chooses the download's length through that field. take hands back the lines so far and clears
 * them, letting each step of a test check only its own calls.
 */
#pragma once

#include "console/core/ConsoleHost.h"
#include "console/core/MainState.h"
#include "console/core/ModbusFrame.h"
#include "console/core/RequestOnLink.h"

#include <QStringList>

#include <functional>

namespace qvn::test {

// Records what the scheduler and the dispatcher ask of the main window, one line per call.
class RecordingHost : public ConsoleHost {
public:
    // The host keeps a reference, so the state must outlive it; the fixtures declare the state
    // before the host for this.
    explicit RecordingHost(MainState& state) : state(state) {}

    void ReadPara(const QByteArray& start, const QByteArray& count) override {
        calls << QStringLiteral("ReadPara %1 %2").arg(QString::fromLatin1(start), QString::fromLatin1(count));
        // The start and count arrive as hex text, so "007F" becomes 127 registers.
        sent(ReadInputPdu(start.toInt(nullptr, 16), count.toInt(nullptr, 16)));
    }
    void WritePara(int reg, int value) override {
        calls << QStringLiteral("WritePara %1 %2").arg(reg).arg(value);
        sent(WriteSinglePdu(reg, value));
    }
    void SendCommand(const QByteArray& function, int d1, int d2, int d3) override {
        sent(CommandPdu(function.toInt(nullptr, 16), d1, d2, d3));
        calls << QStringLiteral("SendCommand %1 %2 %3 %4")
                     .arg(QString::fromLatin1(function))
                     .arg(d1)
                     .arg(d2)
                     .arg(d3);
    }
    void SendBlockCommand(int address, int function, int kind, int subOperation, int index) override {
        sent(BlockCommandPdu(address, function, kind, subOperation, index));
        calls << QStringLiteral("SendBlockCommand %1 %2 %3 %4 %5")
                     .arg(address)
                     .arg(function, 2, 16, QLatin1Char('0'))
                     .arg(kind)
                     .arg(subOperation)
                     .arg(index);
    }
    void SendFrame(const QByteArray& pdu) override {
        calls << QStringLiteral("SendFrame %1").arg(QString::fromLatin1(pdu.toHex()));
        sent(pdu);
    }
    void setSchedulerInterval(int ms) override {
        calls << QStringLiteral("interval %1").arg(ms);
        // The scheduler tests advance their clock by this value on each tick, so a changed
        // interval changes the time between ticks.
        interval = ms;
    }
    void enableScheduler() override { calls << QStringLiteral("enableScheduler"); }
    void startClosingWrite() override { calls << QStringLiteral("startClosingWrite"); }
    void hideGauge() override { calls << QStringLiteral("hideGauge"); }
    void endDialogRead() override { calls << QStringLiteral("endDialogRead"); }
    void showNoReply(bool missing) override {
        calls << (missing ? QStringLiteral("showNoReply true") : QStringLiteral("showNoReply false"));
    }
    void Status_Display() override {
        // The byte count lets a test tell which block was decoded: 254 for block 0, 102 for block
        // 1.
        calls << QStringLiteral("Status_Display %1").arg(state.RecvData.size());
    }
    void NetBlock_Display() override {
        calls << QStringLiteral("NetBlock_Display %1").arg(state.RecvData.size());
    }
    void ParseRectTable() override { calls << QStringLiteral("ParseRectTable"); }
    void Log_Count(int kind) override {
        calls << QStringLiteral("Log_Count %1").arg(kind);
        // Stands in for the window storing the count it read, so the dispatcher's next step sees
        // historyTotal.
        state.HistoryTotal = historyTotal;
    }
    void Log_Receive() override { calls << QStringLiteral("Log_Receive"); }

    // Each request takes the link until its answer, and on TCP the next transaction id, as the
    // window's SendFrame does.
    void sent(const QByteArray& pdu) {
        RequestWritten(state, pdu);
        // Only TCP frames carry a transaction id; it is incremented before use, as a new frame
        // takes the next id.
        if (state.ConnMode != ConnSerial)
            SentWithTransaction(state.Awaited, ++state.TransactionId);
    }

    // Takes the calls recorded so far.
    QStringList take() {
        // Copied before clearing, so the caller gets the calls and the next take starts empty.
        QStringList taken = calls;
        calls.clear();
        return taken;
    }

    MainState& state;
    QStringList calls;
    int historyTotal = 0; // what Log_Count reports
    int interval = 20;    // the scheduler's tick, as the connection dialog sets it on TCP
};

} // namespace qvn::test
