#pragma once

#include "shared/platform/Notifier.h"

#include <QList>
#include <QString>

// Counts the boxes a run would have shown instead of showing them; each "closes" at once, so its
// continuation runs as the operator's click would have run it. Installed for its lifetime.
namespace qvn::fuzz {

class FuzzNotifier : public Notifier {
public:
    FuzzNotifier();
    ~FuzzNotifier() override;
    FuzzNotifier(const FuzzNotifier&) = delete;
    FuzzNotifier& operator=(const FuzzNotifier&) = delete;

    void show(Kind kind, const QString& text, AfterClose after = {}) override;

    int count(const QString& text) const { return int(texts.count(text)); }
    int total() const { return int(texts.size()); }
    void clear() { texts.clear(); }

private:
    QList<QString> texts;
};

} // namespace qvn::fuzz
