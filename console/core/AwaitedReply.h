#pragma once

#include <QByteArray>

// One reply per request. The controller answers each request once; a gateway or a radio link may
// deliver that answer twice, or late. A second copy taken as a reply would be decoded against
// whatever the state has moved on to since the first: a copy of a status block read as the other
// block, a copy of an echo as the echo of the next write. So a reply is taken only while its
// request waits for one, and the first reply that answers it ends the wait: anything after it,
// until the next request goes out, is dropped.
namespace qvn {

struct AwaitedReply {
    bool waiting = false; // a request went out and nothing has answered it yet
    QByteArray request;   // that request, from its unit address on (01, function, data)
};

// A request went out: its answer is awaited from now, and nothing earlier is any longer.
void RequestSent(AwaitedReply& awaited, const QByteArray& pdu);
// No answer can come any more (the link was connected anew): every reply until the next
// request is unasked.
void StopAwaiting(AwaitedReply& awaited);

// Whether a reply answers the request pdu: the same function (or its exception), and the fields
// by which the request chose what it asks for: a register read's byte count, a write's register,
// an own function's sub-operation (and a history's kind). reply is the reply's data after its
// unit address and function code.
bool ReplyAnswers(const QByteArray& pdu, int function, const QByteArray& reply);

// Takes a reply that answers the request waiting, which ends the wait. Any other reply (a second
// copy, a late answer to an earlier request, an answer to nothing asked) is dropped with a trace
// line and false.
bool TakeAwaitedReply(AwaitedReply& awaited, int function, const QByteArray& reply);
// The reply taken turned out, by what it carries, to be a late answer to an earlier request of
// the same kind (the serial link has no transaction id to tell): the request on the link still
// waits for its own answer.
void KeepAwaiting(AwaitedReply& awaited);

} // namespace qvn
