/*
 * Answers --help or --version from argv[1] alone by writing a fixed text to `out`; any other first
 * argument, or none, returns nullopt so start-up goes on.
 */
#include "src/app/help_or_version.h"

#include <ostream>
#include <string_view>

namespace tankduel {

namespace {

constexpr std::string_view kUsage =
    "Usage: tankduel-server [--help | --version]\n"
    "The server of a two-player networked tank game: opens the match window and\n"
    "listens on TCP port 1234 for the lines of the game clients. It takes no other\n"
    "arguments (any other is ignored) and reads no files; Qt's own options, such\n"
    "as -platform, apply as to any Qt program.\n"
    "\n"
    "  --help      this text\n"
    "  --version   the program's name and version\n"
    "\n"
    "TANKDUEL_WATCH_PORT=P also sends the match to watchers on port P.\n"
    "Everything else is in the manual page: man 6 tankduel-server\n";

} // namespace

std::optional<int> answerHelpOrVersion(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // With only the program name there is no argument to answer.
    if (argc < 2)
        return std::nullopt;
    const std::string_view first = argv[1];
    if (first == "--help")
        out << kUsage;
    else if (first == "--version")
        out << "tankduel-server " TANKDUEL_VERSION "\n";
    else
        return std::nullopt;
    // Flushing here makes a write failure show now, so an output that cannot be written gives
    // status 1 with a message on `err` instead of 0.
    if (out.flush())
        return 0;
    err << "tankduel-server: cannot write to standard output\n";
    return 1;
}

} // namespace tankduel
