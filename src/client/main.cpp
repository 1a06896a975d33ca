// tankduel-feed: a command-line client that speaks the server's line protocol.

#include "src/client/feed_modes.h"
#include "src/client/modes/modes.h"
#include "src/client/process/standard_output.h"
#include "src/client/process/stop_request.h"
#include "src/feed/standard_descriptors.h"

#ifdef TANKDUEL_WITH_QT
#include "src/client/language/feed_translation.h"
#endif

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>
#ifdef _WIN32
#include <fcntl.h>
#endif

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
    // Before anything opens a descriptor: with `>&-`, a socket would get number 1.
    tankduel::holdClosedStandardDescriptors();
    tankduel::stopOnInterrupt();
#ifdef TANKDUEL_WITH_QT
    // The user's language for every text people read, --help and errors too.
    tankduel::loadFeedTranslation();
#endif
#ifdef _WIN32
    // Lines keep their bytes: no CR LF for LF, no end at a Ctrl+Z.
    _setmode(STDIN_FILENO, _O_BINARY);
    _setmode(STDOUT_FILENO, _O_BINARY);
#endif
    tankduel::OutputBuffer standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    std::vector<std::string> args(argv + 1, argv + argc);
    return tankduel::runFeed(args, out, std::cerr, kPlay, kWatch);
}
