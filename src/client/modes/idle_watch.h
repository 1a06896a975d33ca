#pragma once
// What idle mode does differently on POSIX and Windows: the process's limit
// on open descriptors, and watching thousands of connections for their ends.

#include "src/client/net/feed_connection.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tankduel {

// Why that many connections cannot be opened, or nothing when they can.
std::optional<std::string> connectionsOverLimit(long long connections);

// Waits until `end`, a stop request, or the server having closed every
// connection; the number it closed (a close or a reset: it never sends).
std::size_t countServerCloses(const std::vector<FeedConnection>& connections, Clock::time_point end);

} // namespace tankduel
