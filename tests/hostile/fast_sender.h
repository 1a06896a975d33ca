#pragma once
// A client that sends as fast as the server takes its bytes and never blocks
// for long: it waits for room with poll, so it sees the server's close even
// while the server's receive window is shut. A plain blocking send() would
// wait there until the kernel gave up on the connection.

#include <atomic>
#include <cstdint>
#include <string_view>

namespace tankduel::testing {

class FastSender {
public:
    // Connects to the loopback address of the family (AF_INET or AF_INET6).
    FastSender(std::uint16_t port, int family);
    ~FastSender();
    FastSender(const FastSender&) = delete;
    FastSender& operator=(const FastSender&) = delete;

    bool connected() const { return fd_ >= 0; }

    enum class Result { Sent, ServerClosed, Stopped };
    // Sends all of it unless the server closes (FIN or reset) or `stop` is set.
    Result send(std::string_view bytes, const std::atomic<bool>& stop);
    // Waits until the server has closed (FIN or reset); false only when the
    // hang guard ran out first. Bytes it sent meanwhile count in sentByServer().
    bool waitForServerClose();
    std::size_t sentByServer() const { return received_; }

private:
    // Takes in what the server sent; true once it has closed.
    bool drainInput();

    int fd_ = -1;
    bool serverClosed_ = false;
    std::size_t received_ = 0;
};

} // namespace tankduel::testing
