#pragma once

#include "console/core/ModbusFrame.h"
#include "console/forms/main/Main.h"
#include "tests/support/FakeLinks.h"
#include "tests/support/ManualLinkClock.h"

#include <QTimer>

#include <algorithm>

#include <memory>

namespace qvn::test {

// The console's main window on fake links, as most window tests need it: the links record
// what is written, and an echo is handed to the dispatcher as the receivers would.
class FakeLinkedForm {
protected:
    FakeLinkedForm() {
        auto serialLink = std::make_unique<FakeSerialPort>();
        auto tcpLink = std::make_unique<FakeTcpClient>();
        serial = serialLink.get();
        tcp = tcpLink.get();
        form = std::make_unique<TMain_Form>(TMain_Form::Links{std::move(serialLink), std::move(tcpLink)});
    }

    // The controller's acknowledgement of the record a dialog sent last (SentFrameCopy), with
    // result (1 taken, 2 refused), as the receivers hand it over.
    void acknowledgeRecord(int result = 1) {
        const QByteArray& sent = form->state.SentFrameCopy;
        if (sent.size() < 6)
            return;
        const int function = quint8(sent[1]);
        QByteArray data; // after the function code: the length field, then the selectors
        if (function == FC_NETWORK)
            data = QByteArray::fromHex("000202");
        else if (function == FC_CONFIG && quint8(sent[5]) == 7)
            data = QByteArray::fromHex("00040107") + sent.mid(6, 1);
        else
            data = QByteArray::fromHex("0003") + sent.mid(4, 2);
        form->state.ReplyFunction = function;
        form->state.RecvData = data + char(result);
        form->TakeReply();
    }

    // The request on the link was answered, with a reply that moves nothing.
    void answered() { Answered(form->state.Awaited); }

    // An operator is logged in, for whom the dialogs write: a dialog writes only in the operator
    // session it was opened in.
    void logIn() { form->state.LoggedIn = 1; }

    // The echo of the register write on the link (of register 0x31 = 0 while none is awaited),
    // as the receivers hand it over.
    void echo() {
        const RegisterWriteQueue& queue = form->state.RegWriteQueue;
        const bool awaited = queue.awaitedRegister >= 0;
        form->state.ReplyFunction = FC_WRITE_SINGLE;
        form->state.RecvData =
            IntToBytes(awaited ? queue.awaitedRegister : 0x31) + IntToBytes(awaited ? queue.awaitedValue : 0);
        form->TakeReply();
    }

    // Timer1 ticks, each its interval after the one before: the time that passes on the link.
    void tickTimer1(int times = 1) {
        for (int tick = 0; tick < times; ++tick) {
            linkClock.advance(form->Timer1->interval());
            form->Timer1Timer();
        }
    }

    // Timer1 ticks until the wait of the request on the link runs out, the tick that ends it
    // included; 0 while no answer is awaited.
    int ticksLeftInTheWait() const {
        const AwaitedReply& awaited = form->state.Awaited;
        if (!LinkBusy(awaited))
            return 0;
        const int tickMs = std::max(1, form->Timer1->interval());
        return (awaited.timer.leftMs() + tickMs - 1) / tickMs;
    }

    // Time on the link passes only as the test says (tickTimer1).
    ManualLinkClock linkClock;
    FakeSerialPort* serial = nullptr;
    FakeTcpClient* tcp = nullptr;
    std::unique_ptr<TMain_Form> form;
};

} // namespace qvn::test
