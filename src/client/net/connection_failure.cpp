/*
 * Turns the failures the POSIX side meets (a socket error number, a getaddrinfo code, a watch
 * reader that stopped) into a ConnectionFailure, and turns a ConnectionFailure back into
 * translated words. The failureOf functions are called where the failure happens; reasonWords and
 * attemptFailureText are called later, by ReconnectPolicy for status lines and by the connection
 * code for FeedError messages.
 */
#include "src/client/net/connection_failure.h"

#include "src/client/words/translate.h"
#include "src/feed/socket_api.h"
#include "src/watch/format/watch_block.h"
#include "src/watch/format/watch_reader.h"

#include <cstring>
#ifndef _WIN32
#include <netdb.h>
#endif

namespace tankduel {

ConnectionFailure failureOfError(int error) {
    using enum ConnectionFailure::Reason;
    // Only the refused and timed-out numbers get a Reason of their own; any other number, such as
    // the kErrorNoAddress that tryConnect starts with, is Other. In every case the detail keeps
    // the system's text, so reasonWords can fall back on it.
    const ConnectionFailure::Reason reason = error == kErrorRefused    ? Refused
                                             : error == kErrorTimedOut ? TimedOut
                                                                       : Other;
    return {reason, socketErrorText(error)};
}

ConnectionFailure failureOfLookup(int code) {
    return {ConnectionFailure::Reason::HostNotFound, ::gai_strerror(code)};
}

ConnectionFailure failureOfStream(const WatchReader& reader) {
    // Full is checked before the error text, so a stream that said every place is taken carries no
    // detail, and reasonWords words it from kWatchPlaces alone.
    if (reader.full())
        return {ConnectionFailure::Reason::Full, {}};
    return {ConnectionFailure::Reason::Malformed, reader.error()};
}

std::string reasonWords(const ConnectionFailure& failure) {
    switch (failure.reason) {
    case ConnectionFailure::Reason::Refused:
        return trText("Connection", "refused");
    case ConnectionFailure::Reason::HostNotFound:
        return trText("Connection", "host not found");
    case ConnectionFailure::Reason::TimedOut:
        return trText("Connection", "timed out");
    case ConnectionFailure::Reason::ClosedByServer:
        return trText("Connection", "closed by the server");
    case ConnectionFailure::Reason::Malformed:
        return withArgs(trText("Connection", "malformed stream, %1"), {failure.detail});
    case ConnectionFailure::Reason::Full:
        return trText("Connection", "all %n watch places are taken", nullptr, kWatchPlaces);
    case ConnectionFailure::Reason::Other:
        break;
    }
    // Other lands here: the system's words when there are any, else the bare "closed".
    return failure.detail.empty() ? trText("Connection", "closed") : failure.detail;
}

std::string attemptFailureText(const std::string& host, const std::string& where, const ConnectionFailure& failure) {
    // A lookup failure names the host alone, since no address exists yet; every other failure
    // names `where`, the host:port text.
    if (failure.reason == ConnectionFailure::Reason::HostNotFound)
        return withArgs(trText("Connection", "cannot resolve %1: %2"), {host, failure.detail});
    return withArgs(trText("Connection", "cannot connect to %1: %2"), {where, failure.detail});
}

} // namespace tankduel
