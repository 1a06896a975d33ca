#include "src/feed/wake_signal.h"

#include <cstdint>

namespace tankduel {

namespace {

SOCKET handleOf(int fd) {
    return static_cast<SOCKET>(static_cast<std::intptr_t>(fd));
}

} // namespace

WakeSignal::WakeSignal() noexcept {
    const SOCKET socket = WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET) {
        error_ = WSAGetLastError();
        return;
    }
    // Bound to a free loopback port and connected to itself: nothing else
    // reaches it, and no firewall asks about it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    u_long on = 1;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::ioctlsocket(socket, FIONBIO, &on) != 0) {
        error_ = WSAGetLastError();
        ::closesocket(socket);
        return;
    }
    fd_ = static_cast<int>(socket);
}

WakeSignal::~WakeSignal() {
    if (fd_ >= 0)
        ::closesocket(handleOf(fd_));
}

void WakeSignal::raise() noexcept {
    // The datagram is never read: it keeps the socket readable.
    if (fd_ >= 0)
        ::send(handleOf(fd_), "!", 1, 0);
}

} // namespace tankduel
