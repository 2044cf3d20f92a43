#pragma once

#include "shared/text/ValueConversion.h"

#include <QList>

// What a settings dialog's OK sends: one (register, word) pair per ticked item. Every ticked
// item is converted before anything is handed on, so a text that does not convert leaves the
// write queue untouched instead of half filled. Independent of the link: the dialog passes the
// pairs to its program's write queue itself.
namespace qvn {

struct RegisterWrite {
    int reg = 0;
    int word = 0;
    bool operator==(const RegisterWrite&) const = default;
};

class WriteBatch {
public:
    // One item in send order: when ticked, word gives the register's word at build time.
    // Several registers under one box (a start month, day and hour) are added one by one with
    // the same tick.
    WriteBatch& add(int reg, bool ticked, WordSource word);

    // The pairs of the ticked items in the order they were added; empty when nothing is ticked.
    // Throws the first item's ConversionError instead, with no pairs at all.
    QList<RegisterWrite> build() const;

private:
    struct Item {
        int reg;
        WordSource word;
    };
    QList<Item> ticked;
};

} // namespace qvn
