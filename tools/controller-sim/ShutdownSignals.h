#pragma once

#include <QObject>

class QSocketNotifier;

namespace sim {

// Turns SIGINT and SIGTERM into a Qt signal, so that the simulator leaves its event loop and its
// destructors run (removing the serial link's symbolic link). The handler only writes a byte to a
// pipe; everything else happens in the event loop.
class ShutdownSignals : public QObject {
    Q_OBJECT
public:
    explicit ShutdownSignals(QObject* parent = nullptr);
    ~ShutdownSignals() override;

    bool install(QString* error);

signals:
    void shutdownRequested();

private:
    void drainPipe();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace sim
