// tankduel-feed: a command-line client that speaks the server's line protocol.

#include "tools/client/feed_modes.h"
#include "tools/client/stop_request.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    tankduel::stopOnInterrupt();
    std::vector<std::string> args(argv + 1, argv + argc);
    return tankduel::runFeed(args, std::cout, std::cerr);
}
