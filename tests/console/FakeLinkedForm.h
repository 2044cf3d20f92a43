#pragma once

#include "console/core/ModbusFrame.h"
#include "console/forms/main/Main.h"
#include "tests/support/FakeLinks.h"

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

    // An operator is logged in, for whom the dialogs write: a dialog writes only in the operator
    // session it was opened in.
    void logIn() { form->state.LoggedIn = 1; }

    // The echo of the register write on the link (of register 0x31 while none is awaited).
    void echo() {
        const int awaited = form->state.RegWriteQueue.awaitedRegister;
        form->state.ReplyFunction = FC_WRITE_SINGLE;
        form->state.RecvData = IntToBytes(awaited >= 0 ? awaited : 0x31) + QByteArray(2, '\0');
        form->dispatcher.DispatchReply();
    }

    FakeSerialPort* serial = nullptr;
    FakeTcpClient* tcp = nullptr;
    std::unique_ptr<TMain_Form> form;
};

} // namespace qvn::test
