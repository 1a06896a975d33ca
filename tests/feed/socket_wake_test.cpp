// The socket module's promises that the listener's shutdown rests on, on
// every system it is built for: a raised wake-up ends a wait and stays
// raised; shutting a socket down from another thread ends a receive that
// already waits on it, and one that starts later; the listener binds IPv4
// and IPv6 on one port and its deactivation ends workers blocked in reads.
// Written on the module's own calls only, so the Windows build runs it too.

#include "src/feed/byte_source.h"
#include "src/feed/socket_io.h"
#include "src/feed/tcp_server.h"
#include "src/feed/wake_signal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using tankduel::ByteSource;

#ifdef _WIN32
constexpr int kShutWrite = SD_SEND;
#else
constexpr int kShutWrite = SHUT_WR;
#endif

// A hang guard only: every wait here ends by an event long before it.
constexpr auto kHangGuard = 60s;

// A connected pair over the loopback address: {client, server side}.
struct SocketPair {
    int client = -1;
    int served = -1;
    SocketPair() {
        const int listener = tankduel::makeBoundSocket(AF_INET, 0);
        tankduel::startListening(listener, 1);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(tankduel::localPort(listener));
        client = tankduel::openStreamSocket(AF_INET);
        EXPECT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        served = tankduel::acceptConnection(listener, nullptr, false);
        tankduel::releaseSocket(listener);
    }
    ~SocketPair() {
        tankduel::releaseSocket(client);
        tankduel::releaseSocket(served);
    }
};

bool readable(const pollfd& entry, std::chrono::nanoseconds timeout) {
    pollfd copy = entry;
    return tankduel::pollSockets(&copy, 1, timeout) == 1;
}

TEST(WakeSignalTest, ARaiseFromAnotherThreadEndsAWaitAndStaysRaised) {
    tankduel::WakeSignal wake;
    ASSERT_TRUE(wake.valid()) << wake.error();
    EXPECT_FALSE(readable(wake.entry(), 0ns));
    std::thread raiser([&] { wake.raise(); });
    EXPECT_TRUE(readable(wake.entry(), kHangGuard));
    raiser.join();
    EXPECT_TRUE(readable(wake.entry(), 0ns)) << "a later wait must end at once too";
    wake.raise();
    EXPECT_TRUE(readable(wake.entry(), 0ns));
}

TEST(ShutdownSocketTest, EndsAReceiveWaitingOnAnotherThreadAndEveryLaterOne) {
    SocketPair pair;
    tankduel::SocketByteSource source(pair.served);
    std::atomic<bool> returned{false};
    ByteSource::Receive how = ByteSource::Receive::Data;
    std::thread reader([&] {
        char byte;
        std::size_t received = 0;
        how = source.receive(&byte, 1, true, received);
        returned = true;
    });
    // Not a timing assumption: whether the shutdown comes before or during
    // the receive, the receive must end without data.
    std::this_thread::sleep_for(50ms);
    tankduel::shutdownSocket(pair.served);
    const auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
    while (!returned && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(returned) << "the receive still waits after the shutdown";
    reader.join();
    EXPECT_NE(how, ByteSource::Receive::Data);

    char byte;
    std::size_t received = 0;
    EXPECT_NE(source.receive(&byte, 1, true, received), ByteSource::Receive::Data);
    EXPECT_NE(source.receive(&byte, 1, false, received), ByteSource::Receive::Data);
}

TEST(ReceiveNowTest, TellsNothingYetFromDataAndFromTheEnd) {
    SocketPair pair;
    tankduel::SocketByteSource source(pair.served);
    char bytes[8];
    std::size_t received = 0;
    EXPECT_EQ(source.receive(bytes, sizeof bytes, false, received), ByteSource::Receive::WouldBlock);
    ASSERT_EQ(::send(pair.client, "ab", 2, 0), 2);
    source.waitReadable();
    EXPECT_EQ(source.receive(bytes, sizeof bytes, false, received), ByteSource::Receive::Data);
    EXPECT_EQ(std::string(bytes, received), "ab");
    ::shutdown(pair.client, kShutWrite);
    source.waitReadable();
    EXPECT_EQ(source.receive(bytes, sizeof bytes, false, received), ByteSource::Receive::Closed);
}

TEST(ListenerEndpointsTest, BindsBothFamiliesOnOnePortAndDeactivationEndsBlockedWorkers) {
    std::atomic<int> serving{0};
    tankduel::TcpServer server;
    server.DefaultPort = 0;
    server.OnExecute = [&](tankduel::ConnectionContext& context) {
        ++serving;
        context.lineReader().awaitLines(); // blocks: the client sends nothing
    };
    server.setActive(true);
    const std::uint16_t port = server.boundPort(AF_INET);
    ASSERT_NE(port, 0);
    if (tankduel::systemSupportsIpv6()) {
        EXPECT_EQ(server.boundPort(AF_INET6), port);
    }

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const int client = tankduel::openStreamSocket(AF_INET);
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
    while (serving == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(serving, 1);

    server.setActive(false); // returns once the blocked worker has ended
    EXPECT_EQ(server.connectionCount(), 0u);
    char byte;
    EXPECT_EQ(::recv(client, &byte, 1, 0), 0) << "the server's end of the connection";
    tankduel::releaseSocket(client);

    server.setActive(true); // a second activation listens and stops alike
    EXPECT_NE(server.boundPort(AF_INET), 0);
    server.setActive(false);
}

} // namespace
