// The yardstick for end-to-end figures: a server that does the least a line
// server can do. It accepts on a port (IPv4 and IPv6), gives each connection
// a thread as the real server does, counts LF bytes as they arrive and
// closes once the client has ended its stream. What a client measures
// against it is the loopback limit on this machine.
//
//   lf_count_server [PORT [BACKLOG]]   (default 1234, backlog 128)
// On SIGTERM or SIGINT it prints "lines <LFs counted on closed connections>"
// and exits 0.

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// As large as the real server's biggest receive.
constexpr std::size_t kReceiveBytes = 64 * 1024;
std::atomic<long long> countedLines{0};

void serve(int fd) {
    auto buffer = std::make_unique<char[]>(kReceiveBytes);
    long long lines = 0;
    for (;;) {
        ssize_t n = ::recv(fd, buffer.get(), kReceiveBytes, 0);
        if (n <= 0)
            break;
        lines += std::count(buffer.get(), buffer.get() + n, '\n');
    }
    countedLines += lines;
    ::close(fd);
}

int listenOn(int family, int port, int backlog) {
    int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    int result;
    if (family == AF_INET6) {
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_addr = in6addr_any;
        a.sin6_port = htons(static_cast<std::uint16_t>(port));
        result = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    } else {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        result = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    if (result != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void acceptLoop(int listener) {
    for (;;) {
        int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0)
            std::thread(serve, fd).detach();
    }
}

} // namespace

int main(int argc, char** argv) {
    int port = argc > 1 ? std::atoi(argv[1]) : 1234;
    // bench/accept.sh gives it the real server's backlog of 15.
    int backlog = argc > 2 ? std::atoi(argv[2]) : 128;
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "lf_count_server: bad port '%s'\n", argv[1]);
        return 2;
    }
    if (backlog <= 0) {
        std::fprintf(stderr, "lf_count_server: bad backlog '%s'\n", argv[2]);
        return 2;
    }
    // Only this thread takes the stop signals; every thread started later
    // inherits the mask.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    int v4 = listenOn(AF_INET, port, backlog);
    if (v4 < 0) {
        std::fprintf(stderr, "lf_count_server: cannot listen on port %d: %s\n", port, std::strerror(errno));
        return 1;
    }
    std::thread(acceptLoop, v4).detach();
    if (int v6 = listenOn(AF_INET6, port, backlog); v6 >= 0)
        std::thread(acceptLoop, v6).detach();

    int signal = 0;
    sigwait(&stop, &signal);
    std::printf("lines %lld\n", countedLines.load());
    std::fflush(stdout);
    std::_Exit(0);
}
