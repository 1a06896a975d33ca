// idle: many connections that send nothing, held for a while, to see what
// they cost the server and how it closes them.

#include "src/client/modes/idle_watch.h"
#include "src/client/modes/modes.h"
#include "src/client/net/feed_connection.h"
#include "src/client/process/stop_request.h"

#include <iomanip>
#include <sstream>
#include <vector>

namespace tankduel {

int runIdle(const FeedOptions& options, std::ostream& out, std::ostream& err) {
    if (const std::optional<std::string> over = connectionsOverLimit(options.connections)) {
        err << "tankduel-feed: " << *over << "\n";
        return 1;
    }

    const auto addresses = resolveServer(options.host, options.port);
    const auto start = Clock::now();
    std::vector<FeedConnection> connections;
    connections.reserve(static_cast<std::size_t>(options.connections));
    while (connections.size() < static_cast<std::size_t>(options.connections) && !stopRequested)
        connections.emplace_back(addresses);
    const auto opened = Clock::now();
    out << "open " << connections.size() << " connections after " << std::fixed << std::setprecision(2)
        << std::chrono::duration<double>(opened - start).count() << " s" << std::endl;

    // Hold them, noting every one the server closes; stop early once it has
    // closed them all.
    const auto end =
        opened + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*options.seconds));
    const std::size_t closedByServer = countServerCloses(connections, end);
    out << "held " << connections.size() << " connections for "
        << std::chrono::duration<double>(Clock::now() - opened).count() << " s; the server closed " << closedByServer
        << " of them" << std::endl;
    return 0;
}

} // namespace tankduel
