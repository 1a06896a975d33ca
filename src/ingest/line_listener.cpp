#include "src/ingest/line_listener.h"

#include "src/feed/line_verdict.h"
#include "src/ingest/line_check.h"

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
    const LineObserver observer = [&](const LineSeen& seen) {
        const LineVerdict verdict = verdictOf(seen);
        write(peer + ' ' + std::to_string(verdict.number) + ": " + verdict.text);
    };
    // A line that does not read raises its failure, and the listener closes
    // the connection, as the server's does.
    applyNextBatch(context, settings_, scene_, &observer);
}

void LineListener::ended(const ConnectionEnd& end) {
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
