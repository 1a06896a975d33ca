#include "bench/loopback_pair.h"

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
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // getsockname reads back the port the kernel chose; before it, `address` still holds port
    // zero.
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        die("loopback listener");
    client = std::make_unique<testing::LoopbackClient>(ntohs(address.sin_port));
    if (!client->connected())
        die("loopback connect");
    server = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (server < 0)
        die("loopback accept");
    ::close(listener);
}

LoopbackPair::~LoopbackPair() {
    ::close(server);
}

} // namespace tankduel::bench
