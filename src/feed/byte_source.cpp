/*
 * Reads a connected socket for the line reader. waitReadable polls without a time limit, and
 * receive either blocks or reads at once, mapping the outcome to Data, Closed, Failed or
 * WouldBlock.
 */
#include "src/feed/byte_source.h"

#include "src/feed/socket_api.h"

namespace tankduel {

void SocketByteSource::waitReadable() {
    pollfd ready = pollEntry(fd_, POLLIN);
    // Retries only while poll fails by interruption; any other poll failure returns too.
    while (pollSockets(&ready, 1, std::nullopt) < 0 && interrupted(lastSocketError())) {}
}

ByteSource::Receive SocketByteSource::receive(char* into, std::size_t room, bool wait, std::size_t& received) {
    for (;;) {
        const ssize_t n = wait ? ::recv(fd_, into, room, 0) : receiveNow(fd_, into, room);
        if (n > 0) {
            received = static_cast<std::size_t>(n);
            return Receive::Data;
        }
        const int error = n < 0 ? lastSocketError() : 0;
        // An interrupted receive is simply tried again.
        if (n < 0 && interrupted(error))
            continue;
        if (n < 0 && !wait && wouldBlock(error))
            return Receive::WouldBlock;
        return n == 0 ? Receive::Closed : Receive::Failed; // a reset or any other receive error
    }
}

} // namespace tankduel
