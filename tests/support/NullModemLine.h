#pragma once

// Serial lines that belong to the test rather than to the simulator, so that the simulator can be
// stopped and started again on a line that stays up (a controller restarting while its cable stays
// plugged in), or the line can go away under it. Header only: every suite can use it.

#include <QString>
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace qvn::test {

// A pseudo-terminal whose master the test holds; its slave is the device a program opens. The
// test keeps a slave descriptor open as well (never read), so that the pair stays up while the
// programs that open the slave close it, end or die.
class TestPseudoTerminal {
public:
    TestPseudoTerminal() = default;
    ~TestPseudoTerminal() {
        closeMaster();
        if (m_heldSlave >= 0)
            ::close(m_heldSlave);
    }
    TestPseudoTerminal(const TestPseudoTerminal&) = delete;
    TestPseudoTerminal& operator=(const TestPseudoTerminal&) = delete;

    // Opens the pair: master non-blocking, slave raw (no echo, nothing translated).
    ::testing::AssertionResult open() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        const char* slave = nullptr;
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0 ||
            (slave = ptsname(m_master)) == nullptr)
            return ::testing::AssertionFailure() << "no pseudo-terminal: " << std::strerror(errno);
        m_slavePath = QString::fromLocal8Bit(slave);
        m_heldSlave = ::open(slave, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios settings{};
        if (m_heldSlave < 0 || tcgetattr(m_heldSlave, &settings) != 0)
            return ::testing::AssertionFailure() << "cannot open " << slave << ": " << std::strerror(errno);
        cfmakeraw(&settings);
        if (tcsetattr(m_heldSlave, TCSANOW, &settings) != 0 ||
            fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK) != 0)
            return ::testing::AssertionFailure() << "cannot set up " << slave << ": " << std::strerror(errno);
        return ::testing::AssertionSuccess();
    }

    int masterFd() const { return m_master; }
    QString slavePath() const { return m_slavePath; }
    // Bytes that reached the slave side and that no reader of the slave has taken.
    int bytesWaitingAtSlave() const {
        int count = 0;
        return ioctl(m_heldSlave, TIOCINQ, &count) == 0 ? count : -1;
    }
    // The far end goes away: every reader of the slave sees the line hang up.
    void closeMaster() {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

private:
    int m_master = -1;
    int m_heldSlave = -1;
    QString m_slavePath;
};

// A null-modem cable between two devices: two pseudo-terminals whose masters a thread of the test
// joins. What one end's program writes, the other end's reads; each end stays up whoever opens,
// closes or dies on either side. Like a real line it does not wait for a listener: what an end
// cannot take is lost, and what arrives while nobody reads an end stays queued there (a program
// that opens the end later may flush it, as a controller coming up does).
class NullModemLine {
public:
    enum End { A, B };

    NullModemLine() = default;
    ~NullModemLine() { stop(); }
    NullModemLine(const NullModemLine&) = delete;
    NullModemLine& operator=(const NullModemLine&) = delete;

    ::testing::AssertionResult open() {
        if (::testing::AssertionResult opened = m_ends[A].open(); !opened)
            return opened;
        if (::testing::AssertionResult opened = m_ends[B].open(); !opened)
            return opened;
        if (pipe2(m_wake.data(), O_CLOEXEC) != 0)
            return ::testing::AssertionFailure() << "no pipe: " << std::strerror(errno);
        m_relay = std::thread([this] { relay(); });
        return ::testing::AssertionSuccess();
    }

    // The device a program opens as this end of the line.
    QString devicePath(End end) const { return m_ends[end].slavePath(); }
    int bytesWaitingAt(End end) const { return m_ends[end].bytesWaitingAtSlave(); }

private:
    void stop() {
        if (!m_relay.joinable())
            return;
        const char quit = 'q';
        (void)!::write(m_wake[1], &quit, 1);
        m_relay.join();
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }

    void relay() {
        std::array<pollfd, 3> watched{
            {{m_ends[A].masterFd(), POLLIN, 0}, {m_ends[B].masterFd(), POLLIN, 0}, {m_wake[0], POLLIN, 0}}};
        char buffer[4096];
        for (;;) {
            if (::poll(watched.data(), watched.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (watched[2].revents != 0)
                return;
            for (size_t from = 0; from < 2; ++from) {
                if (watched[from].revents == 0)
                    continue;
                const ssize_t n = ::read(watched[from].fd, buffer, sizeof buffer);
                if (n > 0) {
                    (void)!::write(watched[1 - from].fd, buffer, size_t(n));
                } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                    // Cannot happen while the slaves are held; if it does, stop watching the end
                    // rather than spin on a descriptor that stays ready.
                    watched[from].fd = -1;
                }
            }
        }
    }

    std::array<TestPseudoTerminal, 2> m_ends;
    std::array<int, 2> m_wake{-1, -1};
    std::thread m_relay;
};

} // namespace qvn::test
