#pragma once

#include "ControlInterpreter.h"

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace sim {

// Control lines from standard input, each answered on standard output. When standard input is
// closed, at its end or unreadable (a CI job usually gives none), the channel goes quiet and the
// simulator keeps running.
class ControlChannel : public QObject {
    Q_OBJECT
public:
    ControlChannel(ControlInterpreter& interpreter, QObject* parent = nullptr);

    void start();

signals:
    void quitRequested();

private:
    void readInput();
    void executeLine(const QByteArray& line);
    void stop();

    ControlInterpreter& m_interpreter;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_pending;
};

} // namespace sim
