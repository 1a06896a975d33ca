#pragma once
// The command line of tankduel-feed: one mode word and its options.
//
//   tankduel-feed [common options] MODE [mode options]
//   common: --host H and --port P (the server's; listen: --port only, its
//   own; watch: --host only), --decimal C (not for play and watch); --help or
//   --version anywhere on the line, the first of them winning
//
// parseFeedArguments() is pure: it reads nothing but its arguments and throws
// UsageError, whose message names the offending argument, for anything it
// cannot accept. The caller prints the message and exits with status 2.
// Which options there are, what they read and which modes take them is the
// table in option_table.h; the usage text and the refusals come from it.

#include "src/client/sim/computer_level.h"
#include "src/feed/element.h"
#include "src/feed/line_verdict.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tankduel {

enum class FeedMode { Help, Version, Demo, Replay, Bench, Idle, Play, Check, Listen, Watch };

struct FeedOptions {
    // A red shell line whose corner lies inside the blue tank at its start place.
    static constexpr std::string_view kHittingShellLine = "11290 140;0";

    // The computer's generator without --seed: the same match for the same keys.
    static constexpr std::uint32_t kDefaultSeed = 1;

    FeedMode mode = FeedMode::Help;
    std::string host = "localhost";
    std::uint16_t port = 1234;                // listen: 0 takes a free port
    std::optional<char16_t> decimalSeparator; // --decimal; otherwise the locale's

    std::optional<double> seconds;       // demo: until interrupted when absent; idle: required
    std::string file;                    // replay; check: empty or "-" for standard input
    double rate = 60;                    // replay, lines per second; 0: as fast as the socket takes
    bool sendBad = false;                // replay: send a file with a line that closes the connection
    int clients = 0;                     // bench
    std::int64_t lines = 0;              // bench, per client
    std::string line{kHittingShellLine}; // bench, without its LF
    double timeoutSeconds = 120;         // bench: the most one run may take
    int connections = 0;                 // idle
    std::optional<Side> player;          // play, --player: the one side this client drives; both when absent
    std::optional<Side> computer;        // play, --computer: the side the computer drives
    std::optional<Level> level;          // play, --level: the computer's; normal when absent
    std::optional<std::uint32_t> seed;   // play, --seed: the computer's generator; kDefaultSeed when absent
    std::uint16_t watchPort = 0;         // play, watch: the server's watch stream; 0: none (watch requires it)
    bool mute = false;                   // play: sound off at the start (M turns it on)
    // play, watch, --first-to: the score that ends a match; absent: 5 for a
    // play window that started its own server, else 0 (no end).
    std::optional<int> firstTo;
    bool noServer = false;   // play: never start a server of its own
    bool print = false;      // watch: the stream's bytes to standard output, no window
    bool fullscreen = false; // watch: the window starts full screen (F11 leaves it)
    bool json = false;       // check, listen: one JSON object a line instead of text
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// args excludes the program name.
FeedOptions parseFeedArguments(std::span<const std::string> args);

// The text --help prints.
std::string_view feedUsage();

// The project's version, which --version prints after the program's name.
std::string_view feedVersion();

// The decimal separator the feed writes fractions with: the one --decimal
// gave, or else the one the server reads on this machine (the user's locale,
// by the server's own rule).
char16_t feedDecimalSeparator(const FeedOptions& options);

// That separator and where it came from.
DecimalSymbol feedDecimalSymbol(const FeedOptions& options);
// The same as check and listen name it: decimal symbol ',' (from
// de_DE.UTF-8), (--decimal) or (fallback).
std::string feedDecimalSymbolText(const FeedOptions& options);

} // namespace tankduel
