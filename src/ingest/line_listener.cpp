/*
 * Runs a TcpServer whose workers pass each connection's lines through the batch rule into one
 * shared scene. It writes one output line, text or JSON, per verdict and per connection end. The
 * constructor wires handle and ended in as the server's callbacks and then activates the server.
 * write serializes every output line under outLock_.
 */
#include "src/ingest/line_listener.h"

#include "src/feed/line_verdict.h"
#include "src/ingest/line_check.h"
#include "src/ingest/verdict_json.h"

namespace tankduel {

LineListener::LineListener(std::uint16_t port, const DecimalSymbol& symbol, std::ostream& out, Format format)
    : settings_{symbol.separator}, format_(format), out_(out) {
    server_.DefaultPort = port;
    server_.OnExecute = [this](ConnectionContext& context) { handle(context); };
    server_.OnConnectionEnd = [this](const ConnectionEnd& end) { ended(end); };
    // Held while the listener starts: no connection's line comes before the first one.
    std::lock_guard lock(outLock_);
    server_.setActive(true);
    const std::uint16_t v4 = server_.boundPort(AF_INET), v6 = server_.boundPort(AF_INET6);
    out_ << (format_ == Format::Json ? listeningJson(v4, v6, symbol) : listeningText(v4, v6, decimalSymbolText(symbol)))
         << std::endl;
}

LineListener::~LineListener() {
    // Stopping here ends every worker while the scene, the stream and the lock still exist.
    stop();
}

void LineListener::handle(ConnectionContext& context) {
    const std::string peer = peerText(context.peer());
    // The observer captures peer by reference, which holds because applyNextBatch runs it before
    // returning.
    const LineObserver observer = [&](const LineSeen& seen) {
        if (format_ == Format::Json)
            return write(lineJson(seen, peer));
        const LineVerdict verdict = verdictOf(seen);
        write(peer + ' ' + std::to_string(verdict.number) + ": " + verdict.text);
    };
    // A line that does not read raises its failure, and the listener closes
    // the connection, as the server's does.
    applyNextBatch(context, settings_, scene_, &observer);
}

void LineListener::ended(const ConnectionEnd& end) {
    if (format_ == Format::Json)
        return write(connectionEndJson(end));
    const std::string peer = peerText(end.peer);
    if (end.incompleteLastLine)
        write(peer + ' ' + std::string(incompleteLineText()));
    write(peer + ": " + endText(end));
}

void LineListener::write(const std::string& line) {
    std::lock_guard lock(outLock_);
    out_ << line << std::endl;
}

} // namespace tankduel
