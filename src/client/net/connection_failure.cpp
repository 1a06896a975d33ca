#include "src/client/net/connection_failure.h"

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
    const ConnectionFailure::Reason reason = error == kErrorRefused    ? Refused
                                             : error == kErrorTimedOut ? TimedOut
                                                                       : Other;
    return {reason, socketErrorText(error)};
}

ConnectionFailure failureOfLookup(int code) {
    return {ConnectionFailure::Reason::HostNotFound, ::gai_strerror(code)};
}

ConnectionFailure failureOfStream(const WatchReader& reader) {
    if (reader.full())
        return {ConnectionFailure::Reason::Full, {}};
    return {ConnectionFailure::Reason::Malformed, reader.error()};
}

std::string reasonWords(const ConnectionFailure& failure) {
    switch (failure.reason) {
    case ConnectionFailure::Reason::Refused:
        return "refused";
    case ConnectionFailure::Reason::HostNotFound:
        return "host not found";
    case ConnectionFailure::Reason::TimedOut:
        return "timed out";
    case ConnectionFailure::Reason::ClosedByServer:
        return "closed by the server";
    case ConnectionFailure::Reason::Malformed:
        return "malformed stream, " + failure.detail;
    case ConnectionFailure::Reason::Full:
        return "all " + std::to_string(kWatchPlaces) + " watch places are taken";
    case ConnectionFailure::Reason::Other:
        break;
    }
    return failure.detail.empty() ? "closed" : failure.detail;
}

std::string attemptFailureText(const std::string& host, const std::string& where, const ConnectionFailure& failure) {
    if (failure.reason == ConnectionFailure::Reason::HostNotFound)
        return "cannot resolve " + host + ": " + failure.detail;
    return "cannot connect to " + where + ": " + failure.detail;
}

} // namespace tankduel
