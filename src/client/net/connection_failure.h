#pragma once
// Why a connection to the server is not up, in one vocabulary for both socket
// stacks (POSIX for the line modes and watch --print, Qt's for the windows),
// and the words that say it. No Qt.

#include <cstdint>
#include <string>

namespace tankduel {

struct ConnectionFailure {
    enum class Reason {
        Refused,        // nothing listens there
        HostNotFound,   // the name does not resolve
        TimedOut,       // nobody answered in time
        ClosedByServer, // the server closed the connection in order
        Malformed,      // what came broke the stream's format
        Full,           // the watch stream said every place is taken
        Other,          // the system's own words, in detail
    };
    Reason reason = Reason::Other;
    // The system's words for it ("Connection refused"); for Malformed, where
    // and why the stream broke.
    std::string detail;
};

class WatchReader;

// A failed connect(2) or socket(2): its error number, in the system's words.
ConnectionFailure failureOfError(int error);
// A name that getaddrinfo(3) could not resolve, with its code.
ConnectionFailure failureOfLookup(int code);
// A watch stream whose reader failed: every place taken, or where and why
// it broke the format.
ConnectionFailure failureOfStream(const WatchReader& reader);

// A few words: "refused", "host not found", "timed out", "closed by the
// server", "malformed stream, " and where, "all 64 watch places are taken";
// else the system's words, or "closed" without any.
std::string reasonWords(const ConnectionFailure& failure);

// A failed attempt in the system's words, as the line modes say it:
// "cannot resolve HOST: ..." for a lookup, else "cannot connect to WHERE: ...".
std::string attemptFailureText(const std::string& host, const std::string& where, const ConnectionFailure& failure);

} // namespace tankduel
