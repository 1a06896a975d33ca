/*
 * Runs the reconnect loop on one blocking thread. Each round resolves and connects as
 * ReconnectPolicy's constants say, hands the socket to the session (watch --print's is built on
 * receiveAll) and feeds every outcome back to the policy, printing its status only when it
 * changes. Every wait is cut into kWake slices, so stopRequested ends the loop within about kWake.
 */
#include "src/client/net/keep_connected.h"

#include "src/client/net/feed_connection.h"
#include "src/client/process/stop_request.h"

#include <algorithm>
#include <cstring>

namespace tankduel {

namespace {

// A wait wakes this often to see whether a stop was asked for.
constexpr auto kWake = std::chrono::milliseconds(200);

void pauseFor(Clock::duration length) {
    const Clock::time_point until = Clock::now() + length;
    while (!stopRequested) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return;
        // Sleeps by polling no descriptor, in slices of at most kWake, so a stop request cuts the
        // pause short.
        pollUnlessStopped(-1, 0, int(std::min(left, kWake).count()));
    }
}

// One attempt; the connection, or nothing with `failure` set.
std::optional<FeedConnection> attempt(const ReconnectPolicy& policy, ConnectionFailure& failure) {
    // The name is resolved again on each attempt, so an address that changes or a name that starts
    // to resolve is found without a restart.
    const std::vector<ServerAddress> addresses = findServer(policy.host(), policy.port(), failure);
    if (addresses.empty())
        return std::nullopt;
    return FeedConnection::tryConnect(addresses, ReconnectPolicy::kConnectTimeout, failure);
}

} // namespace

std::optional<ConnectionFailure> receiveAll(int fd, const ByteTaker& take) {
    char buffer[16 * 1024];
    while (!stopRequested) {
        // A timeout, a signal and a stop all go back to the while test.
        if (pollUnlessStopped(fd, POLLIN, int(kWake.count())) <= 0)
            continue; // a signal, or time to look at the stop request
        const ssize_t got = receiveNow(fd, buffer, sizeof buffer);
        if (got == 0)
            return ConnectionFailure{ConnectionFailure::Reason::ClosedByServer, {}};
        if (got < 0) {
            const int error = lastSocketError();
            if (interrupted(error) || wouldBlock(error))
                continue;
            return ConnectionFailure{ConnectionFailure::Reason::Other, socketErrorText(error)};
        }
        // The view points into the stack buffer, which the next receive overwrites, so `take` must
        // copy whatever it keeps past the call.
        if (std::optional<ConnectionFailure> failure = take(std::string_view(buffer, std::size_t(got))))
            return failure;
    }
    return std::nullopt;
}

void keepConnected(ReconnectPolicy& policy, const Session& session,
                   const std::function<void(const std::string&)>& say) {
    const auto tell = [&](bool changed) {
        if (changed)
            say(policy.status());
    };
    while (!stopRequested) {
        tell(policy.attemptStarted());
        ConnectionFailure failure;
        if (std::optional<FeedConnection> connection = attempt(policy, failure)) {
            tell(policy.connected());
            const std::optional<ConnectionFailure> end = session(connection->fd());
            // A session that returns nothing has seen a stop, so the loop ends without a status.
            if (!end)
                return;
            failure = *end;
        }
        // A stop during an attempt is not reported as a failure.
        if (stopRequested)
            return;
        tell(policy.ended(failure));
        // kRetry counts from the end of a failure, not from the start of the attempt.
        pauseFor(ReconnectPolicy::kRetry);
    }
}

} // namespace tankduel
