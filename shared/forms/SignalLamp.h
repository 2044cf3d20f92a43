#pragma once

#include <QColor>
#include <QObject>
#include <QTimer>

class QWidget;

// A lamp panel that lights for a moment on each signal: the serial port's TX and RX lamps.
namespace qvn {

class SignalLamp : public QObject {
    Q_OBJECT
public:
    SignalLamp(QWidget& panel, QColor onColor, QColor offColor, int litMs, QObject* parent = nullptr);

    void flash();
    bool isLit() const { return offTimer.isActive(); }

private:
    QWidget& panel;
    QColor on;
    QColor off;
    QTimer offTimer;
};

} // namespace qvn
