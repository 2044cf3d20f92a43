#pragma once

// The record request of a history download that waits for its answer. A serial or UDP reply
// does not say which request it answers: how many times the request went out tells the download
// how many copies of its answer may still come.
namespace qvn {

inline constexpr int NoRecordAsked = -1;

// The record request on the link: which record, and how many times it went out unanswered.
struct RecordRequest {
    int number = NoRecordAsked;
    int sent = 0;

    // The scheduler sends the request for record n: again when n still awaits its answer (the
    // wait for the one before ran out).
    void ask(int n) {
        sent = number == n ? sent + 1 : 1;
        number = n;
    }
    bool askedAgain() const { return sent > 1; }
    bool asked() const { return number != NoRecordAsked; }
    void clear() { *this = {}; }
    bool operator==(const RecordRequest&) const = default;
};

} // namespace qvn
