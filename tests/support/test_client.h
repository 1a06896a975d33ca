#pragma once
// A blocking loopback client for tests of the listener.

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
    int fd() const { return fd_; }
    void send(std::string_view bytes);
    void shutdownWrite(); // our end of the stream, the server may still close later
    void reset();         // close with RST
    // Waits until the server has closed its side (FIN or reset). False only
    // when the hang guard ran out first. Bytes the server sent meanwhile count
    // in sentByServer().
    bool waitForServerClose();
    // True when, right now, the server has neither closed nor written.
    bool openNow();
    std::size_t sentByServer() const { return received_; }

private:
    int fd_ = -1;
    std::size_t received_ = 0;
};

} // namespace tankduel::testing
