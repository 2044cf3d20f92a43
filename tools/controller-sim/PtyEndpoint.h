#pragma once

#include "PortSymlink.h"
#include "PseudoTerminal.h"
#include "RtuRequestSplitter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace sim {

class ReplyOutbox;
class RequestHandler;
class TrafficLog;

// The controller's serial port: Modbus RTU over a pseudo-terminal whose slave the console opens
// through a symbolic link at a path of the caller's choosing.
class PtyEndpoint : public QObject {
    Q_OBJECT
public:
    PtyEndpoint(const QString& linkPath, RequestHandler& handler, TrafficLog& log, QObject* parent = nullptr);
    ~PtyEndpoint() override;

    bool open(QString* error);
    // "RTU on PATH (device /dev/pts/N)"
    QString description() const;

private:
    void readMaster();
    void writeMaster(const QByteArray& bytes);

    QString m_linkPath;
    RequestHandler& m_handler;
    TrafficLog& m_log;
    PseudoTerminal m_terminal;
    PortSymlink m_symlink;
    RtuRequestSplitter m_splitter;
    QElapsedTimer m_clock;
    QSocketNotifier* m_notifier = nullptr;
    ReplyOutbox* m_outbox = nullptr;
};

} // namespace sim
