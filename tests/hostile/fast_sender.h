#pragma once
// A loopback client that sends as fast as the server takes its bytes and
// never blocks for long: it waits for room with poll, so it sees the server's
// close even while the server's receive window is shut. A plain blocking
// send() would wait there until the kernel gave up on the connection.

#include "tests/support/loopback_client.h"

#include <atomic>
#include <string_view>

namespace tankduel::testing {

class FastSender : public LoopbackClient {
public:
    using LoopbackClient::LoopbackClient;

    enum class Result { Sent, ServerClosed, Stopped };
    // Sends all of it unless the server closes (FIN or reset) or `stop` is set.
    Result send(std::string_view bytes, const std::atomic<bool>& stop);
};

} // namespace tankduel::testing
