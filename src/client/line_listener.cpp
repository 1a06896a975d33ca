/*
 * Serves the line protocol and prints each line's verdict, prefixed with its peer, instead of
 * drawing. The server calls handle for each batch and ended when a connection ends; one scene is
 * shared by all connections, and outLock_ keeps their lines whole.
 */
#include "src/client/line_listener.h"

#include "src/client/line_check.h"
#include "src/feed/line_verdict.h"

namespace tankduel {

LineListener::LineListener(std::uint16_t port, char16_t separator, std::string_view symbolText, std::ostream& out)
    : settings_{separator}, out_(out) {
    server_.DefaultPort = port;
    server_.OnExecute = [this](ConnectionContext& context) { handle(context); };
    server_.OnConnectionEnd = [this](const ConnectionEnd& end) { ended(end); };
    // Held while the listener starts: no connection's line comes before the first one.
    std::lock_guard lock(outLock_);
    server_.setActive(true);
    out_ << listeningText(server_.boundPort(AF_INET), server_.boundPort(AF_INET6), symbolText) << std::endl;
}

LineListener::~LineListener() {
    stop();
}

void LineListener::handle(ConnectionContext& context) {
    const std::string peer = peerText(context.peer());
    PositionBatch batch;
    // Numbering follows the connection's own tally, so it goes on across batches.
    const bool whole = checkNextBatch(
        context.lineReader(), settings_, scene_, context.tally(), batch,
        [&](const LineVerdict& verdict) { write(peer + ' ' + std::to_string(verdict.number) + ": " + verdict.text); });
    if (!whole)
        batch.failure()->raise(); // the listener closes the connection, as the server's does
}

void LineListener::ended(const ConnectionEnd& end) {
    const std::string peer = peerText(end.peer);
    // The note on the cut-off line comes before the end text.
    if (end.incompleteLastLine)
        write(peer + ' ' + std::string(incompleteLineText()));
    write(peer + ": " + endText(end));
}

void LineListener::write(const std::string& line) {
    std::lock_guard lock(outLock_);
    out_ << line << std::endl;
}

} // namespace tankduel
