// tankduel-feed: a command-line client that speaks the server's line protocol.

#include "src/client/feed_modes.h"
#include "src/client/stop_request.h"
#ifdef TANKDUEL_WITH_QT
#include "src/client/play/run_play.h"
#include "src/client/play/run_watch.h"
#endif

#include <iostream>
#include <string>
#include <vector>

namespace {
#ifdef TANKDUEL_WITH_QT
constexpr tankduel::PlayRunner kPlay = tankduel::runPlay;
constexpr tankduel::WindowRunner kWatch = tankduel::runWatch;
#else
constexpr tankduel::PlayRunner kPlay = nullptr;
constexpr tankduel::WindowRunner kWatch = nullptr;
#endif
} // namespace

int main(int argc, char** argv) {
    tankduel::stopOnInterrupt();
    std::vector<std::string> args(argv + 1, argv + argc);
    return tankduel::runFeed(args, std::cout, std::cerr, kPlay, kWatch);
}
