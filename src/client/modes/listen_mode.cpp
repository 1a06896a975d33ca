// listen: a stand-in server without a window, until Ctrl-C or SIGTERM.

#include "src/client/modes/modes.h"
#include "src/client/process/stop_request.h"
#include "src/client/words/translate.h"
#include "src/feed/errors.h"
#include "src/ingest/line_listener.h"

#include <algorithm>

namespace tankduel {

int runListen(const FeedOptions& options, std::ostream& out, std::ostream& err) {
    // Before the listener's threads exist, so that they inherit it.
    HeldStopSignals held;
    try {
        LineListener listener(options.port, feedDecimalSymbol(options), out,
                              options.json ? LineListener::Format::Json : LineListener::Format::Text);
        held.wait();
    } catch (const Failure& failure) {
        std::string message = failure.what();
        std::replace(message.begin(), message.end(), '\n', ' '); // one line
        err << "tankduel-feed: listen: "
            << withArgs(trText("Run", "port %1: %2"), {std::to_string(options.port), message}) << '\n';
        return 1;
    }
    return 0;
}

} // namespace tankduel
