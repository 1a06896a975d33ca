#pragma once
// A client on the loopback address, for tests and benchmarks of the listener.
// Blocking sends; the server's close is waited for, never timed.

#include <cstdint>
#include <string_view>
#include <sys/socket.h>

namespace tankduel::testing {

// A socket connected to 127.0.0.1, or ::1 with AF_INET6, at the port, with
// the receive buffer set first when `receiveBuffer` > 0; -1 when it failed.
int connectLoopback(std::uint16_t port, int family, int receiveBuffer = 0);
// Sends every byte; throws std::runtime_error when the peer has closed.
void sendAll(int fd, std::string_view bytes);

class LoopbackClient {
public:
    // Connects to 127.0.0.1, or ::1 with AF_INET6, at the port; connected()
    // tells whether it worked.
    explicit LoopbackClient(std::uint16_t port, int family = AF_INET);
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Sends every byte; throws std::runtime_error when the server has closed.
    void send(std::string_view bytes);
    void shutdownWrite(); // our end of the stream; the server may still close later
    void reset();         // close with RST
    // Waits until the server has closed its side (FIN or reset). False only
    // when the hang guard ran out first. Bytes the server sent meanwhile count
    // in sentByServer().
    bool waitForServerClose();
    // True when, right now, the server has neither closed nor written.
    bool openNow();
    std::size_t sentByServer() const { return received_; }

protected:
    // Takes in, without waiting, what the server sent; true once it has
    // closed (FIN or reset).
    bool drainInput();
    bool serverClosed() const { return serverClosed_; }
    void markServerClosed() { serverClosed_ = true; }

private:
    int fd_ = -1;
    bool serverClosed_ = false;
    std::size_t received_ = 0;
};

} // namespace tankduel::testing
