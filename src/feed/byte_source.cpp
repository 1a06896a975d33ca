#include "src/feed/byte_source.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace tankduel {

void SocketByteSource::waitReadable() {
    pollfd ready{fd_, POLLIN, 0};
    while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {}
}

ByteSource::Receive SocketByteSource::receive(char* into, std::size_t room, bool wait, std::size_t& received) {
    for (;;) {
        const ssize_t n = ::recv(fd_, into, room, wait ? 0 : MSG_DONTWAIT);
        if (n > 0) {
            received = static_cast<std::size_t>(n);
            return Receive::Data;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && !wait && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Receive::WouldBlock;
        return n == 0 ? Receive::Closed : Receive::Failed; // a reset or any other receive error
    }
}

} // namespace tankduel
