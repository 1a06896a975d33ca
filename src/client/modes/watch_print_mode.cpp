// watch --print: the watch stream's bytes on standard output, block by
// block, with no window; the connection's state on stderr, one line per
// change, not per attempt.

#include "src/client/modes/modes.h"
#include "src/client/net/keep_connected.h"
#include "src/watch/format/watch_reader.h"

namespace tankduel {

int runWatchPrint(const FeedOptions& options, std::ostream& out, std::ostream& err) {
    ReconnectPolicy policy(options.host, options.watchPort, ReconnectPolicy::Link::WatchStream,
                           ReconnectPolicy::Voice::Terminal);
    const auto say = [&err](const std::string& status) { err << "tankduel-feed: " << status << std::endl; };
    // A failed write fails `out` and asks for the stop that ends this.
    const auto write = [&](const WatchBlock& block, std::string_view bytes) {
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
        if (block.snapshot && policy.streamStarted())
            say(policy.status());
    };
    // Each whole block as it came, until the stream breaks its format.
    const auto follow = [&](int fd) {
        WatchReader reader;
        return receiveAll(fd, [&](std::string_view bytes) -> std::optional<ConnectionFailure> {
            if (reader.take(bytes, write))
                return std::nullopt;
            return failureOfStream(reader);
        });
    };
    keepConnected(policy, follow, say);
    return 0;
}

} // namespace tankduel
