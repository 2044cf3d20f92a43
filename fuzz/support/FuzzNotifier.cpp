/*
 * Violation prints the broken rule and aborts; FuzzNotifier records each box's text, runs its
 * continuation at once, and is installed while it lives.
 */
#include "FuzzNotifier.h"
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>

namespace qvn::fuzz {

void Violation(const char* rule) {
    std::fprintf(stderr, "\nRule broken: %s\n", rule);
    std::abort();
}

FuzzNotifier::FuzzNotifier() {
    Notifier::install(this);
}

FuzzNotifier::~FuzzNotifier() {
    Notifier::install(nullptr);
}

void FuzzNotifier::show(Kind, const QString& text, AfterClose after) {
    texts.append(text);
    if (after)
        after();
}

} // namespace qvn::fuzz
