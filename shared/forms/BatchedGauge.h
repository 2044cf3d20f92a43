#pragma once

#include <QProgressBar>

#include <optional>

// A gauge that may change at every frame. QProgressBar repaints at once, inside setValue, for
// every value that shows differently; this one takes the newest value and shows it at the
// window's flush tick, so it repaints once per tick at most. Reading it through this class gives
// the newest value.
namespace qvn {

class FlushTick;

class BatchedGauge : public QProgressBar {
    Q_OBJECT
public:
    // tick is the window's; it outlives the gauge or goes with the window.
    explicit BatchedGauge(FlushTick& tick, QWidget* parent = nullptr);

    // value shows at the next tick, unless a newer one comes first.
    void setValueAtTick(int value);
    // The value waiting, if any, shows now.
    void flush();

    // Hides QProgressBar's own: the window is brought up to date first, so this is the newest
    // value given.
    int value() const;

private:
    FlushTick& tick;
    std::optional<int> waiting;
};

} // namespace qvn
