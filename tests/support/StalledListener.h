#pragma once

// A loopback TCP port that takes no further connection: it listens with the shortest queue and
// never accepts, and connections of its own fill that queue. A connect to it neither succeeds nor
// is refused: the system keeps asking again, as it does for a host that never answers.
#include <QHostAddress>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace qvn::test {

class StalledListener {
public:
    // Listens on address (loopback) at a free port; ready() once a connect to it stalls.
    explicit StalledListener(const QHostAddress& address) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return;
        sockaddr_in where = at(address, 0);
        socklen_t size = sizeof where;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&where), size) != 0 || ::listen(fd, 0) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &size) != 0)
            return;
        port = ntohs(where.sin_port);
        fill(at(address, port));
    }
    ~StalledListener() {
        for (int filler : fillers)
            ::close(filler);
        if (fd >= 0)
            ::close(fd);
    }
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    bool ready() const { return stalled; }
    quint16 serverPort() const { return port; }

private:
    static sockaddr_in at(const QHostAddress& address, quint16 port) {
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_addr.s_addr = htonl(address.toIPv4Address());
        where.sin_port = htons(port);
        return where;
    }

    // Connects until a connect is left waiting: the queue is full from then on. On loopback a
    // connect the queue still takes completes at once; one that has not completed within
    // EstablishWaitMs is taken for a waiting one.
    void fill(const sockaddr_in& where) {
        constexpr int MostFillers = 16;
        constexpr int EstablishWaitMs = 1000;
        while (int(fillers.size()) < MostFillers) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (filler < 0)
                return;
            fillers.push_back(filler);
            if (::connect(filler, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0)
                continue;
            if (errno != EINPROGRESS)
                return;
            pollfd wait{filler, POLLOUT, 0};
            if (::poll(&wait, 1, EstablishWaitMs) == 0) {
                stalled = true;
                return;
            }
        }
    }

    int fd = -1;
    quint16 port = 0;
    bool stalled = false;
    std::vector<int> fillers;
};

} // namespace qvn::test
