#pragma once

#include "RtuRequestSplitter.h"
#include "SerialLine.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

namespace sim {

class ReplyOutbox;
class RequestHandler;
class TrafficLog;

// The controller's serial port: Modbus RTU on a serial line (the simulator's own pseudo-terminal
// or an existing device).
class RtuEndpoint : public QObject {
    Q_OBJECT
public:
    RtuEndpoint(std::unique_ptr<SerialLine> line, RequestHandler& handler, TrafficLog& log,
                QObject* parent = nullptr);
    ~RtuEndpoint() override;

    bool open(QString* error);
    QString description() const { return m_line->description(); }

private:
    void readLine();
    void writeLine(const QByteArray& bytes);

    std::unique_ptr<SerialLine> m_line;
    RequestHandler& m_handler;
    TrafficLog& m_log;
    RtuRequestSplitter m_splitter;
    QElapsedTimer m_clock;
    QSocketNotifier* m_notifier = nullptr;
    ReplyOutbox* m_outbox = nullptr;
};

} // namespace sim
