/*
 * Records each box, then runs its continuation at once or keeps it until closeHeldBoxes.
 */
#include "RecordingNotifier.h"

#include <utility>

namespace qvn::test {

RecordingNotifier::RecordingNotifier() {
    Notifier::install(this);
}

RecordingNotifier::~RecordingNotifier() {
    Notifier::install(nullptr);
}

// The box is recorded before its continuation runs, so a box shown by that continuation is
// recorded after it. Empty continuations are kept while holding and skipped at close.
void RecordingNotifier::show(Kind kind, const QString& text, AfterClose after) {
    shown.append({kind, text});
    if (holding)
        held.append(std::move(after));
    else if (after)
        after();
}

void RecordingNotifier::closeHeldBoxes() {
    holding = false;
    // std::exchange empties the list before any continuation runs. Because holding is already
    // false, a box shown meanwhile runs its own continuation at once instead of joining this list.
    for (AfterClose& after : std::exchange(held, {}))
        if (after)
            after();
}

QStringList RecordingNotifier::texts() const {
    QStringList list;
    for (const Box& box : shown)
        list << box.text;
    return list;
}

} // namespace qvn::test
