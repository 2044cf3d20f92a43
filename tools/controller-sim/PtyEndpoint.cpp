#include "PtyEndpoint.h"

#include "ReplyOutbox.h"
#include "RequestHandler.h"

#include "console/core/ModbusFrame.h"

#include <QSocketNotifier>
#include <cerrno>
#include <unistd.h>

namespace sim {

PtyEndpoint::PtyEndpoint(const QString& linkPath, RequestHandler& handler, TrafficLog& log, QObject* parent)
    : QObject(parent), m_linkPath(linkPath), m_handler(handler), m_log(log) {}

PtyEndpoint::~PtyEndpoint() {
    // Stop watching the master before the terminal member closes it.
    delete m_notifier;
}

bool PtyEndpoint::open(QString* error) {
    if (!m_terminal.open(error))
        return false;
    if (!m_symlink.create(m_linkPath, m_terminal.slavePath(), error))
        return false;
    m_clock.start();
    m_outbox = new ReplyOutbox(
        Link::Rtu, m_log, [this](const QByteArray& bytes) { writeMaster(bytes); }, this);
    m_notifier = new QSocketNotifier(m_terminal.masterFd(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PtyEndpoint::readMaster);
    return true;
}

QString PtyEndpoint::description() const {
    return QStringLiteral("RTU on %1 (device %2)").arg(m_linkPath, m_terminal.slavePath());
}

void PtyEndpoint::readMaster() {
    char buffer[4096];
    const ssize_t n = ::read(m_terminal.masterFd(), buffer, sizeof buffer);
    if (n <= 0) {
        // With our own slave descriptor held open the master should never hang up; if it does,
        // stop listening rather than spin on a descriptor that stays readable.
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            m_notifier->setEnabled(false);
        return;
    }
    const QList<QByteArray> frames = m_splitter.feed(QByteArray(buffer, int(n)), m_clock.elapsed());
    for (const QByteArray& frame : frames)
        m_handler.handle(Link::Rtu, frame, frame.chopped(2), qvn::RtuFrame, *m_outbox);
}

void PtyEndpoint::writeMaster(const QByteArray& bytes) {
    // A serial line does not wait for its listener: what the terminal cannot take is lost.
    const ssize_t written = ::write(m_terminal.masterFd(), bytes.constData(), size_t(bytes.size()));
    Q_UNUSED(written);
}

} // namespace sim
