#pragma once

#include "ConsoleHost.h"
#include "MainState.h"

// Acts on each accepted reply: decodes its payload and moves the request state on. Replies
// never send anything themselves, with one exception: each echo of a register write sends the
// next pair of the batch. Every check of a reply's length happens before its fields are used,
// so a short reply decodes nothing. RecvData holds exactly one frame's data on either link, and a
// byte count or length field that does not fit that data makes the frame a bad one: no decoder
// reads past its frame, nor takes bytes of the frame that its counts leave out.
namespace qvn {

class ReplyDispatcher {
public:
    ReplyDispatcher(MainState& state, ConsoleHost& host);

    // On entry state.RecvData holds the reply without its unit address and function code, and
    // state.ReplyFunction the function code.
    void DispatchReply();

private:
    void readRegisters();
    void writeEcho();
    void config();
    void network();
    void rectifierTable();
    void history();
    void historyCount(int kind);
    void historyRecord();

    void controllerInfoAck();
    void dryContactRecord();
    void dryContactAck();
    void networkAck();
    void historyClearAck(int kind);
    // An acknowledgement answers the record a dialog sent, kept in SentFrameCopy. One with no such
    // record behind it (a late repeat after the success, a confused peer) must not show a box
    // for a setting nobody made.
    void dropUnaskedAcknowledgement(const char* record);

    // Ends the record's setting and shows the box for its acknowledgement's result byte (1
    // success, 2 failure, others nothing).
    void reportResult(int result);

    MainState& state;
    ConsoleHost& host;
};

} // namespace qvn
