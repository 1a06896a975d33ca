#pragma once
// A watcher on the loopback address for tests of the watch stream and of the
// clients that follow it: it reads blocks as the stream sends them, or reads
// nothing at all, and waits for states (a block, the stream's close), never
// for a time; the hang guard bounds every wait.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>

namespace tankduel::testing {

class WatchClient {
public:
    // Connects to 127.0.0.1 (::1 with AF_INET6) at the port. A receive
    // buffer size, when given, is set before connecting, so the window the
    // stream sees is that small from the start.
    explicit WatchClient(std::uint16_t port, int family = AF_INET, int receiveBuffer = 0);
    ~WatchClient();
    WatchClient(const WatchClient&) = delete;
    WatchClient& operator=(const WatchClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The next whole block, its empty line included; nothing when the stream
    // closed first or the hang guard ran out.
    std::optional<std::string> nextBlock();
    // Waits until the stream has closed the connection (FIN or reset),
    // taking in what it sent meanwhile; false when the hang guard ran out.
    bool waitForClose();
    // What came and was not yet handed out as a block.
    const std::string& unread() const { return buffer_; }
    // Bytes received in all.
    std::size_t received() const { return received_; }
    bool closedByStream() const { return closed_; }

    void send(std::string_view bytes);
    void close();

private:
    // Waits for bytes or the close; false when the hang guard ran out.
    bool readMore();

    int fd_ = -1;
    std::string buffer_;
    std::size_t received_ = 0;
    bool closed_ = false;
};

} // namespace tankduel::testing
