#pragma once
// How a connection ended, as the listener hands it to its owner: plain data,
// complete in itself, so it can be kept or queued after the connection is gone.

#include "src/feed/connection_tally.h"
#include "src/feed/line_reader.h"
#include "src/feed/socket_api.h"

#include <cstdint>
#include <exception>

namespace tankduel {

// A client's address and port, taken when its connection is accepted.
struct PeerAddress {
    sa_family_t family = AF_UNSPEC; // AF_INET or AF_INET6
    std::uint16_t port = 0;
    unsigned char address[16] = {}; // network order: 4 bytes for IPv4, 16 for IPv6
};

// The peer in `address`, as accept() gives it; AF_UNSPEC for another family.
PeerAddress peerAddressOf(const sockaddr_storage& address) noexcept;

enum class EndKind : std::uint8_t {
    ClientClosed,  // the client's orderly end of stream
    ClientReset,   // a receive failed: a reset, or another error
    ServerClosing, // the listener's deactivation shut it down
    NumberFailed,  // a number text of line `line` did not read: `reason`
    LineTooLong,   // line `line` had more than the line limit before its LF
    HandlerFailed, // the execute handler failed otherwise (out of memory)
    NoThread,      // dropped at accept: no worker thread could be made (`error`)
};

struct ConnectionEnd {
    PeerAddress peer;
    EndKind kind = EndKind::ClientClosed;
    // Bytes of a line without its LF were left when the input ended; such a
    // line is never applied.
    bool incompleteLastLine = false;
    LineCounts counts;
    std::int64_t line = 0; // NumberFailed, LineTooLong: the failing line, counted from 1
    NumberReason reason;   // NumberFailed
    int error = 0;         // NoThread: the error number thread creation gave
};

// How the reading of a connection's lines ended.
struct ReadingEnd {
    EndKind kind = EndKind::ClientClosed;
    bool incompleteLastLine = false; // the input ended inside a line
};

// The one mapping from what ended the reading to how the connection ended,
// for the listener and for check: `failure` is what reading or handling the
// lines threw (none: the loop stopped by itself), read with the reader's
// state and the tally. Gives ClientClosed, ClientReset, LineTooLong,
// NumberFailed or HandlerFailed; the listener alone knows ServerClosing and
// NoThread.
ReadingEnd readingEndOf(const std::exception_ptr& failure, const LineReader& reader,
                        const ConnectionTally& tally) noexcept;

} // namespace tankduel
