#pragma once

#include "shared/platform/Notifier.h"

#include <QList>
#include <QString>

namespace qvn::test {

// Records every box instead of showing it and "closes" it at once, so the continuation runs
// before show() returns. Installed for its lifetime.
class RecordingNotifier : public Notifier {
public:
    struct Box {
        Kind kind;
        QString text;
        bool operator==(const Box&) const = default;
    };

    RecordingNotifier();
    ~RecordingNotifier() override;
    RecordingNotifier(const RecordingNotifier&) = delete;
    RecordingNotifier& operator=(const RecordingNotifier&) = delete;

    void show(Kind kind, const QString& text, AfterClose after = {}) override;

    const QList<Box>& boxes() const { return shown; }
    QStringList texts() const;
    void clear() { shown.clear(); }

private:
    QList<Box> shown;
};

} // namespace qvn::test
