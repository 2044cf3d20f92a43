#include "WriteBatch.h"

namespace qvn {

WriteBatch& WriteBatch::add(int reg, bool isTicked, WordSource word) {
    // An unticked item is never converted: whatever its field holds cannot stop the OK.
    if (isTicked)
        ticked.append({reg, std::move(word)});
    return *this;
}

QList<RegisterWrite> WriteBatch::build() const {
    QList<RegisterWrite> pairs;
    pairs.reserve(ticked.size());
    for (const Item& item : ticked)
        pairs.append({item.reg, item.word()});
    return pairs;
}

} // namespace qvn
