// How fast a listener takes new connections, printed, never judged.
//
//   accept_bench [--port P] [--rounds N] [--burst N] [--passes N]
//
// Each pass runs, against 127.0.0.1:P (default 1234):
//   sequential  N rounds one after another (default 300): connect, send one
//               line, close; the next round starts as soon as close returns;
//   burst       N clients at once (default 64), each on its own thread,
//               released together: connect, send one line, close;
//   held burst  the same N, but each keeps its connection open until every
//               one has connected, then all close.
// For each it prints the wall time, the slowest connect, how many connects
// took half a second or more (a dropped SYN is sent again after a second),
// and how much the kernel's ListenOverflows counter rose meanwhile. The
// counter belongs to the network namespace: run it in a private one with
// nothing else listening, as bench/accept.sh does.

#include <algorithm>
#include <arpa/inet.h>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr char kLine[] = "11290 140;0\n";
constexpr Seconds kRetransmitted{0.5};

// TcpExt ListenOverflows of this network namespace: connections the kernel
// turned away because the listen queue was full.
long listenOverflows() {
    std::ifstream netstat("/proc/net/netstat");
    std::string names, values;
    while (std::getline(netstat, names) && std::getline(netstat, values)) {
        if (names.rfind("TcpExt:", 0) != 0)
            continue;
        std::istringstream n(names), v(values);
        std::string name, value;
        while (n >> name && v >> value)
            if (name == "ListenOverflows")
                return std::stol(value);
    }
    return -1;
}

struct Round {
    bool ok = false;
    Seconds connectTime{0};
};

class Target {
public:
    explicit Target(int port) {
        address_.sin_family = AF_INET;
        address_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address_.sin_port = htons(static_cast<std::uint16_t>(port));
    }

    // A connected socket, or -1; the time connect() took goes to `round`.
    int connect(Round& round) const {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        const auto start = Clock::now();
        const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address_), sizeof address_);
        round.connectTime = Clock::now() - start;
        if (result != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    static bool sendLine(int fd) {
        return ::send(fd, kLine, sizeof kLine - 1, MSG_NOSIGNAL) == ssize_t(sizeof kLine - 1);
    }

private:
    sockaddr_in address_{};
};

void report(const char* what, int count, Seconds wall, const std::vector<Round>& rounds, long overflows) {
    int failed = 0, retransmitted = 0;
    Seconds slowest{0};
    for (const Round& round : rounds) {
        failed += round.ok ? 0 : 1;
        retransmitted += round.connectTime >= kRetransmitted ? 1 : 0;
        slowest = std::max(slowest, round.connectTime);
    }
    std::printf("%-11s %4d  %8.3f s  slowest connect %7.3f s  connects >= 0.5 s %3d  ListenOverflows +%ld", what, count,
                wall.count(), slowest.count(), retransmitted, overflows);
    if (failed)
        std::printf("  FAILED %d", failed);
    std::printf("\n");
    std::fflush(stdout);
}

void sequential(const Target& target, int count) {
    std::vector<Round> rounds(static_cast<std::size_t>(count));
    const long before = listenOverflows();
    const auto start = Clock::now();
    for (Round& round : rounds) {
        int fd = target.connect(round);
        if (fd < 0)
            continue;
        round.ok = Target::sendLine(fd);
        ::close(fd);
    }
    report("sequential", count, Clock::now() - start, rounds, listenOverflows() - before);
}

// `hold`: each keeps its connection until every one has connected.
void burst(const Target& target, int count, bool hold) {
    std::vector<Round> rounds(static_cast<std::size_t>(count));
    std::barrier ready(count + 1), connected(count);
    std::vector<std::thread> clients;
    for (Round& round : rounds)
        clients.emplace_back([&target, &round, &ready, &connected, hold] {
            ready.arrive_and_wait();
            int fd = target.connect(round);
            round.ok = fd >= 0 && Target::sendLine(fd);
            if (hold)
                connected.arrive_and_wait();
            if (fd >= 0)
                ::close(fd);
        });
    const long before = listenOverflows();
    // Every thread exists and waits: the clock starts at their release.
    const auto start = Clock::now();
    ready.arrive_and_wait();
    for (auto& client : clients)
        client.join();
    report(hold ? "held burst" : "burst", count, Clock::now() - start, rounds, listenOverflows() - before);
}

int number(const char* text, const char* option) {
    char* end = nullptr;
    const long value = text ? std::strtol(text, &end, 10) : 0;
    if (!text || *end || value <= 0 || value > 100000) {
        std::fprintf(stderr, "accept_bench: %s wants a positive number\n", option);
        std::exit(2);
    }
    return int(value);
}

} // namespace

int main(int argc, char** argv) {
    int port = 1234, rounds = 300, clients = 64, passes = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (option == "--port")
            port = number(value, "--port");
        else if (option == "--rounds")
            rounds = number(value, "--rounds");
        else if (option == "--burst")
            clients = number(value, "--burst");
        else if (option == "--passes")
            passes = number(value, "--passes");
        else {
            std::fprintf(stderr, "usage: accept_bench [--port P] [--rounds N] [--burst N] [--passes N]\n");
            return 2;
        }
        ++i;
    }
    if (listenOverflows() < 0) {
        std::fprintf(stderr, "accept_bench: no ListenOverflows in /proc/net/netstat\n");
        return 1;
    }
    const Target target(port);
    for (int pass = 0; pass < passes; ++pass) {
        sequential(target, rounds);
        burst(target, clients, false);
        burst(target, clients, true);
    }
    return 0;
}
