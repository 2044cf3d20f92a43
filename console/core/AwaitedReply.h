#pragma once

#include "shared/link/ReplyTimer.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <optional>

// The request on the link. One request is on the link at a time, on either link: the next goes
// out only once this one was answered or its wait ran out. A link that answers slowly must not
// find a second request on top of the first: its answers would then reach the console behind the
// requests, each one taken for the answer to the request after it.
//
// One reply per request. The controller answers each request once; a gateway or a radio link may
// deliver that answer twice, or late. A second copy taken as a reply would be decoded against
// whatever the state has moved on to since the first: a copy of a status block read as the other
// block, a copy of an echo as the echo of the next write. So a reply is taken only while its
// request waits for one, and the first reply that answers it ends the wait: anything after it,
// until the next request goes out, is dropped.
//
// A read whose wait ran out is asked again, and the answer to the earlier asking may still come
// first: on TCP, whose replies carry the transaction id of their request, an answer to any asking
// of the read that waits is its answer, and what it took counts from that asking, so that the
// waits after it learn what the link really takes. A write is answered by its own echo alone.
namespace qvn {

// What the request on the link waits for, which decides what happens when its wait runs out.
enum class Awaiting : quint8 {
    Reply,           // a read: asked again once its wait has run out
    Echo,            // a register write: its batch ends without it
    Acknowledgement, // a record a dialog sent: its setting ends without it
};

// A request's asking carries no transaction id (the serial link, or a TCP link that was down).
inline constexpr int NoTransaction = -1;

// One asking of the request on the link: when it was written, and the transaction id it carried.
struct Asking {
    int transactionId = NoTransaction;
    qint64 writtenAtMs = 0;
};

// The askings of one read kept at most: the earliest beyond them is no longer waited for.
inline constexpr int MostAskingsKept = 8;

struct AwaitedReply {
    bool waiting = false;            // a request went out and nothing has answered it yet
    QByteArray request;              // that request, from its unit address on (01, function, data)
    Awaiting kind = Awaiting::Reply; // what it waits for
    QList<Asking> askings;           // its askings, the latest last: several for a read asked again
    ReplyTimer timer;                // how long the answer to its latest asking may still take
    LinkPace pace;                   // what the link's answers took lately
    qint64 silentSinceMs = 0;        // when the first request that is still unanswered went out
    bool noReplyShown = false;       // the operator has been told that replies are missing
};

// What a request waits for, by its function: an echo for a register write, an acknowledgement
// for a record a dialog writes (controller information, a dry contact, the network settings, a
// history clear), a reply for any read.
Awaiting AwaitingFor(const QByteArray& pdu);

// A request goes out now: its answer is awaited from now, and nothing earlier is any longer, but
// for the earlier askings of a read asked again after its wait ran out. The timer is the caller's
// to start.
void RequestSent(AwaitedReply& awaited, const QByteArray& pdu);
// The request just sent went out on TCP with transactionId.
void SentWithTransaction(AwaitedReply& awaited, int transactionId);
// Whether a TCP reply carrying transactionId may answer the request on the link: one of its
// askings carried it.
bool AskedWithTransaction(const AwaitedReply& awaited, int transactionId);
// No answer can come any more (the link was closed or connected anew): every reply until the
// next request is unasked, and the link is free.
void StopAwaiting(AwaitedReply& awaited);
// The request on the link still waits for its answer, and may still get it in time.
bool LinkBusy(const AwaitedReply& awaited);

// Whether a reply answers the request pdu: the same function (or its exception), and the fields
// by which the request chose what it asks for: a register read's byte count, a write's register
// and value, an own function's sub-operation (and a history's kind). reply is the reply's data
// after its unit address and function code.
bool ReplyAnswers(const QByteArray& pdu, int function, const QByteArray& reply);

// The request on the link was answered: the link is free, and what the answer took tells the
// waits after it. transactionId: the TCP reply's, which tells the asking it answers; without
// one, the answer is to the latest asking.
void Answered(AwaitedReply& awaited, std::optional<int> transactionId = std::nullopt);

// Takes a reply that answers the request waiting, which ends the wait and frees the link. Any
// other reply (a second copy, a late answer to an earlier request, an answer to nothing asked) is
// dropped with a trace line and false, and the request waits on. transactionId as for Answered.
bool TakeAwaitedReply(AwaitedReply& awaited, int function, const QByteArray& reply,
                      std::optional<int> transactionId = std::nullopt);
// The reply taken turned out, by what it carries, to be a late answer to an earlier request of
// the same kind (the serial link has no transaction id to tell): the request on the link still
// waits for its own answer, for what was left of its wait.
void KeepAwaiting(AwaitedReply& awaited);

} // namespace qvn
