#include "RtuEndpoint.h"

#include "ConsoleStreams.h"
#include "RawSerialLine.h"
#include "ReplyOutbox.h"
#include "RequestHandler.h"

#include "console/core/ModbusFrame.h"

#include <QSocketNotifier>
#include <cerrno>
#include <unistd.h>

namespace sim {

RtuEndpoint::RtuEndpoint(std::unique_ptr<SerialLine> line, RequestHandler& handler, TrafficLog& log,
                         QObject* parent)
    : QObject(parent), m_line(std::move(line)), m_handler(handler), m_log(log) {}

RtuEndpoint::~RtuEndpoint() {
    // Stop watching the line before the line member closes it.
    delete m_notifier;
}

bool RtuEndpoint::open(QString* error) {
    if (!m_line->open(error))
        return false;
    m_clock.start();
    m_outbox = new ReplyOutbox(
        Link::Rtu, m_log, [this](const QByteArray& bytes) { writeLine(bytes); }, this);
    m_notifier = new QSocketNotifier(m_line->fd(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RtuEndpoint::readLine);
    return true;
}

void RtuEndpoint::readLine() {
    char buffer[4096];
    const ssize_t n = ::read(m_line->fd(), buffer, sizeof buffer);
    if (n <= 0) {
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        // The line hung up (the far end of a pseudo-terminal pair closed, an adapter was
        // unplugged; never our own pseudo-terminal, whose slave we hold). Its descriptor stays
        // readable from now on: stop listening rather than spin on it.
        const QString why = n == 0 ? QStringLiteral("the serial line hung up")
                                   : SystemError(QStringLiteral("the serial line failed"));
        PrintError(QStringLiteral("controller-sim: %1; no longer answering on it").arg(why));
        m_notifier->setEnabled(false);
        return;
    }
    const QList<QByteArray> frames = m_splitter.feed(QByteArray(buffer, int(n)), m_clock.elapsed());
    for (const QByteArray& frame : frames)
        m_handler.handle(Link::Rtu, frame, frame.chopped(2), qvn::RtuFrame, *m_outbox);
}

void RtuEndpoint::writeLine(const QByteArray& bytes) {
    // A serial line does not wait for its listener: what the terminal cannot take is lost.
    const ssize_t written = ::write(m_line->fd(), bytes.constData(), size_t(bytes.size()));
    Q_UNUSED(written);
}

} // namespace sim
