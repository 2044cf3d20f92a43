#pragma once

#include "shared/platform/Notifier.h"

#include <QList>
#include <QString>

#include <ostream>

namespace qvn::test {

// Records every box instead of showing it and "closes" it at once, so the continuation runs
// before show() returns (unless boxes are held open). Installed for its lifetime.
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

    // From now on boxes stay "open": what runs after a box is closed waits for closeHeldBoxes().
    void holdBoxesOpen() { holding = true; }
    // Closes the boxes held open, oldest first, and closes later boxes at once again.
    void closeHeldBoxes();

    const QList<Box>& boxes() const { return shown; }
    QStringList texts() const;
    void clear() { shown.clear(); }

private:
    QList<Box> shown;
    bool holding = false;
    QList<AfterClose> held;
};

// A box in a failed assertion: its kind and its text.
inline void PrintTo(const RecordingNotifier::Box& box, std::ostream* os) {
    static const char* const kinds[] = {"information", "error", "warning", "message"};
    *os << kinds[int(box.kind)] << " \"" << box.text.toStdString() << '"';
}

} // namespace qvn::test
