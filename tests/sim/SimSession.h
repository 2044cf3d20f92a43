#pragma once

#include "ClientLink.h"
#include "RtuClientLink.h"
#include "TcpClientLink.h"
#include "tests/support/SimProcess.h"

#include <QHostAddress>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <string>

namespace sim::test {

enum class LinkKind { Rtu, Tcp };

inline std::string LinkKindName(LinkKind kind) {
    return kind == LinkKind::Rtu ? "Rtu" : "Tcp";
}

inline void PrintTo(LinkKind kind, std::ostream* os) {
    *os << LinkKindName(kind);
}

// Names the instances of a test run once per link.
struct LinkKindParamName {
    std::string operator()(const ::testing::TestParamInfo<LinkKind>& info) const {
        return LinkKindName(info.param);
    }
};

using qvn::test::FreePort;
using qvn::test::SimProcess;

// The lines of the simulator's traffic log at path so far; none while there is no file.
QStringList TrafficLogLines(const QString& path);

// One end-to-end test's simulator, on the links it asks for, with a client connected to each.
// host makes the test's resources its own, so tests run in parallel: its TCP side listens on
// 127.0.0.host, and its serial link is named after host too (serial ports lock by name).
class SimSession {
public:
    explicit SimSession(int host);

    ::testing::AssertionResult start(std::initializer_list<LinkKind> kinds,
                                     const QStringList& extraArguments = {});

    ClientLink& link(LinkKind kind);
    SimProcess& process() { return m_process; }

    QHostAddress address() const;
    quint16 tcpPort() const { return m_tcpPort; }
    QString portPath() const;
    QString logPath() const;
    QStringList logLines() const;

private:
    int m_host;
    quint16 m_tcpPort = 0;
    QTemporaryDir m_dir;
    SimProcess m_process;
    // After the process: closed before the simulator is stopped.
    std::unique_ptr<RtuClientLink> m_rtu;
    std::unique_ptr<TcpClientLink> m_tcp;
};

} // namespace sim::test
