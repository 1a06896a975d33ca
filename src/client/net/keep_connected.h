#pragma once
// The POSIX side of ReconnectPolicy, for watch --print: one blocking thread
// that connects, follows the connection to its end, and connects again, until
// a stop is requested (stopRequested, as Ctrl-C sets it).

#include "src/client/net/reconnect_policy.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tankduel {

// Takes the bytes of a connection as they come; a failure (a stream that
// breaks its format) ends the connection.
using ByteTaker = std::function<std::optional<ConnectionFailure>(std::string_view bytes)>;

// Hands the connection's bytes to `take` until the server closes, the socket
// fails, `take` gives a failure or a stop is requested; then why (nothing
// for a stop).
std::optional<ConnectionFailure> receiveAll(int fd, const ByteTaker& take);

// Runs one connection (its socket's descriptor) to its end; why it ended,
// or nothing when a stop was requested.
using Session = std::function<std::optional<ConnectionFailure>(int fd)>;

// Connects to the policy's host and port as it says, each connection run by
// `session`; each change of its status goes to `say`. Returns once a stop is
// requested.
void keepConnected(ReconnectPolicy& policy, const Session& session, const std::function<void(const std::string&)>& say);

} // namespace tankduel
