#pragma once
// The program's listener on a port the test chooses (the one an earlier
// listener had, so a client comes back to the same address), recording every
// line by connection.

#include "src/feed/tcp_server.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tankduel::testing {

class PortRecorder {
public:
    // Listens from construction on; throws when the port cannot be bound.
    explicit PortRecorder(std::uint16_t port);

    // The lines of each connection, connections in the order they sent a first line.
    std::vector<std::vector<std::string>> byConnection() const;
    std::size_t lineCount() const;

private:
    mutable std::mutex mutex_;
    std::map<const ConnectionContext*, std::size_t> connectionIndex_;
    std::vector<std::vector<std::string>> byConnection_;
    std::size_t lineCount_ = 0;
    // Last: it starts once the rest exists, and stops its workers first.
    TcpServer server_;
};

} // namespace tankduel::testing
