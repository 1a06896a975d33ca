#pragma once
// A blocking loopback client for tests of the listener.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tankduel::testing {

class TestClient {
public:
    // Connects to 127.0.0.1 (or ::1 with family AF_INET6) at the port.
    TestClient(std::uint16_t port, int family = 2 /* AF_INET */);
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    void send(std::string_view bytes);
    void shutdownWrite(); // our end of the stream, the server may still close later
    void reset();         // close with RST
    // True when the server closed its side within the time; any byte the
    // server sent instead counts in sentByServer().
    bool closedByServer(std::chrono::milliseconds within = std::chrono::seconds(5));
    // True when the connection is still open (no close, no data) after the wait.
    bool stillOpenAfter(std::chrono::milliseconds wait);
    std::size_t sentByServer() const { return received_; }

private:
    int fd_ = -1;
    std::size_t received_ = 0;
};

} // namespace tankduel::testing
