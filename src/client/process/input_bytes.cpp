/*
 * FileBytes polls its descriptor together with the stop request before each read, so Ctrl-C ends
 * even a wait on a quiet pipe. TextBytes hands out slices of a string view until nothing is left.
 */
#include "src/client/process/input_bytes.h"

#include "src/client/process/stop_request.h"
#include "src/feed/socket_api.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tankduel {

void FileBytes::waitReadable() {
    while (pollStreamUnlessStopped(fd_, POLLIN, -1) < 0 && errno == EINTR && !stopRequested) {}
}

ByteSource::Receive FileBytes::receive(char* into, std::size_t room, bool wait, std::size_t& received) {
    // A quiet pipe would hold the read until its writer wrote or closed.
    int ready;
    do
        ready = pollStreamUnlessStopped(fd_, POLLIN, wait ? -1 : 0);
    while (ready < 0 && errno == EINTR && !stopRequested);
    // A poll ended by a stop is recorded as EINTR. A poll error with no stop falls through to the
    // read, which reports its own result.
    if (ready < 0 && stopRequested) {
        error_ = EINTR;
        return Receive::Failed;
    }
    if (ready == 0 && !wait)
        return Receive::WouldBlock;
    for (;;) {
        const ssize_t n = ::read(fd_, into, room);
        if (n > 0) {
            received = static_cast<std::size_t>(n);
            return Receive::Data;
        }
        if (n == 0)
            return Receive::Closed;
        // A signal other than a stop retries the read. After a stop, the read fails and keeps the
        // errno of the failed call.
        if (errno == EINTR && !stopRequested)
            continue;
        error_ = errno;
        return Receive::Failed;
    }
}

int openForReading(const std::string& path) {
#ifdef _WIN32
    return ::open(path.c_str(), O_RDONLY | O_BINARY | O_NOINHERIT);
#else
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
#endif
}

ByteSource::Receive TextBytes::receive(char* into, std::size_t room, bool, std::size_t& received) {
    if (rest_.empty())
        return Receive::Closed;
    // With 10 bytes left and room 4, calls return 4, 4 and 2 bytes, then Closed. The wait flag is
    // ignored because memory never blocks.
    received = std::min(room, rest_.size());
    std::memcpy(into, rest_.data(), received);
    rest_.remove_prefix(received);
    return Receive::Data;
}

} // namespace tankduel
