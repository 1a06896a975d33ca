#include "loopback_pair.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tankduel::bench {

namespace {
[[noreturn]] void die(const char* what) {
    std::perror(what);
    std::exit(1);
}
} // namespace

LoopbackPair::LoopbackPair() {
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        die("loopback listener");
    client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client < 0 || ::connect(client, reinterpret_cast<sockaddr*>(&address), length) != 0)
        die("loopback connect");
    server = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (server < 0)
        die("loopback accept");
    ::close(listener);
}

LoopbackPair::~LoopbackPair() {
    ::close(client);
    ::close(server);
}

void LoopbackPair::send(const char* bytes, long size) const {
    while (size > 0) {
        ssize_t n = ::send(client, bytes, static_cast<std::size_t>(size), MSG_NOSIGNAL);
        if (n <= 0)
            die("loopback send");
        bytes += n;
        size -= n;
    }
}

} // namespace tankduel::bench
