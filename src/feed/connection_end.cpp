/*
 * Builds plain records of a connection's end. peerAddressOf copies the family, host-order port and
 * raw address bytes. readingEndOf maps what was thrown, together with the reader's state and the
 * tally, to an EndKind.
 */
#include "src/feed/connection_end.h"

#include "src/feed/errors.h"

#include <cstring>

namespace tankduel {

PeerAddress peerAddressOf(const sockaddr_storage& address) noexcept {
    PeerAddress peer;
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        peer.family = AF_INET;
        // The port is turned to host order, while the address bytes stay in network order.
        peer.port = ntohs(v4.sin_port);
        std::memcpy(peer.address, &v4.sin_addr, sizeof v4.sin_addr);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        peer.family = AF_INET6;
        peer.port = ntohs(v6.sin6_port);
        std::memcpy(peer.address, &v6.sin6_addr, sizeof v6.sin6_addr);
    }
    // For another family the defaults remain: AF_UNSPEC, port 0 and zero bytes.
    return peer;
}

ReadingEnd readingEndOf(const std::exception_ptr& failure, const LineReader& reader,
                        const ConnectionTally& tally) noexcept {
    // Until a failure says otherwise, the input's end ended it.
    ReadingEnd end;
    bool inputEnded = false;
    if (failure) {
        try {
            // Rethrown only to classify the failure by its type.
            std::rethrow_exception(failure);
        } catch (const EConnectionClosed&) {
            // The input's end keeps ClientClosed and marks that the input ended.
            inputEnded = true;
        } catch (const ELineTooLong&) {
            end.kind = EndKind::LineTooLong;
        } catch (...) {
            // Any other exception is NumberFailed when the tally recorded a number text that did
            // not read, and HandlerFailed otherwise.
            end.kind = tally.numberFailed ? EndKind::NumberFailed : EndKind::HandlerFailed;
        }
    }
    // A reader failure turns a ClientClosed end, with no failure or with EConnectionClosed, into
    // ClientReset.
    if (end.kind == EndKind::ClientClosed && reader.failed())
        end.kind = EndKind::ClientReset;
    // Only an ended input reports leftover bytes; with no failure, inputEnded stays false.
    end.incompleteLastLine = inputEnded && reader.unreadBytes() > 0;
    return end;
}

} // namespace tankduel
