/*
 * Defines the option rows that the parser and the usage text work from, and the readers that turn
 * each option's text into a FeedOptions field. A row's read function runs as soon as the option is
 * met on the line, and it throws UsageError on text it cannot accept. A row's check function runs
 * for every row once the mode is known, whether or not that option was given. Checks that depend
 * on the mode or on other options therefore live in check functions. The takes, needs and synopsis
 * sets decide which modes accept, require or show each option.
 */
#include "src/client/cli/option_table.h"

#include "src/feed/decimal_separator.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tankduel::cli {

namespace {

using enum FeedMode;

// Every refusal in the readers ends here, so each bad value becomes a UsageError whose message
// names the option and the offending text.
[[noreturn]] void fail(const std::string& message) {
    throw UsageError(message);
}

// Parses a whole base-10 number with from_chars and keeps it within [least, most], both ends
// included. A leading '+', surrounding spaces, a fraction or trailing text such as "12x" is
// refused as not a whole number. "-5" parses, and is then refused by the range when least is 0 or
// more. Text beyond the int64 range comes back as result_out_of_range and is also reported as not
// a whole number.
std::int64_t readInteger(std::string_view option, std::string_view text, std::int64_t least, std::int64_t most) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        fail(std::string(option) + " wants a whole number, not '" + std::string(text) + "'");
    if (value < least || value > most)
        fail(std::string(option) + " must lie between " + std::to_string(least) + " and " + std::to_string(most) +
             ", not " + std::string(text));
    return value;
}

// Prints a double in the shortest form that reads back as the same value, so the limits in
// messages show as "0.001" or "86400" rather than padded decimals. 32 characters hold any double's
// shortest form.
std::string shortest(double value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Options take plain decimal numbers with a full stop, whatever the locale:
// they are command-line syntax, not protocol text.
double readSeconds(std::string_view option, std::string_view text, double least, double most, bool zeroAllowed) {
    // from_chars reads a full stop whatever the user's locale. It also accepts forms such as
    // "1e3", "inf" and "nan"; the isfinite test then refuses the last two.
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        fail(std::string(option) + " wants a number, not '" + std::string(text) + "'");
    // Zero skips the range only when zeroAllowed, as for --rate, where 0 means as fast as the
    // socket takes. "--rate 0.0005" is still refused, because it lies below least 0.001. Negative
    // zero compares equal to 0 and passes too.
    if (!(zeroAllowed && value == 0) && (value < least || value > most))
        fail(std::string(option) + " must lie between " + shortest(least) + " and " + shortest(most) + ", not " +
             std::string(text));
    return value;
}

// One character in UTF-8 (within U+0000-U+FFFF) that can stand in a number
// text as its decimal separator; not one the line grammar already uses
// (digits, signs, space, semicolon, e, E, CR, LF), which would be read as that.
char16_t readDecimalSeparator(std::string_view text) {
    // These are the characters the line grammar already uses in numbers and between values. An
    // empty result from decodeOneCharacter is refused, and so is anything above U+FFFF, because
    // the separator is stored as a char16_t. For example, "--decimal ," gives U+002C, while
    // "--decimal e" is refused.
    constexpr std::u32string_view kTaken = U"0123456789+- ;eE\r\n";
    const std::optional<char32_t> c = decodeOneCharacter(text);
    if (!c || *c > 0xFFFF || kTaken.find(*c) != std::u32string_view::npos)
        fail("--decimal wants one character that is not a digit, sign, space, semicolon or e/E, not '" +
             std::string(text) + "'");
    // The cast is exact, since values above 0xFFFF were refused just above.
    return static_cast<char16_t>(*c);
}

// Reads any int64 first so that a port outside 0..65535 gets this port-specific message, which
// mentions listen's 0, rather than readInteger's generic range text. 0 passes here because the
// mode may not be known yet when the option is read.
void readPort(std::string_view name, std::string_view text, FeedOptions& o) {
    const std::int64_t port =
        readInteger(name, text, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    if (port < 0 || port > 65535)
        fail("--port must lie between 1 and 65535 (listen: 0 for a free port), not " + std::string(text));
    o.port = static_cast<std::uint16_t>(port);
}

// Runs as the --port row's check once the mode is known, even when --port was not given. The
// default 1234 always passes, so this only refuses an explicit 0 outside listen.
void checkPort(const FeedOptions& o) {
    if (o.port == 0 && o.mode != Listen)
        fail("--port must lie between 1 and 65535, not 0 (a free port is for listen only)");
}

// The computer drives one side and the person the other, on this keyboard.
void checkComputer(const FeedOptions& o) {
    // Attached to the --computer row, so it runs for every parse. "play --computer red --player 2"
    // is refused here; the modes other than play never set these fields, because their options are
    // play-only.
    if (o.computer && o.player)
        fail("--computer and --player do not go together: against the computer you play the other side here");
    // --level or --seed without --computer is refused. When both are given, the message names
    // --level.
    if (!o.computer && (o.level || o.seed))
        fail(std::string(o.level ? "--level" : "--seed") + " is for the computer: give --computer red|blue too");
}

// The line modes that connect to the server.
constexpr ModeSet kSenders = modeSet({Demo, Replay, Bench, Idle});

// Common options first, then each mode's own in the order its line in
// --help shows them; --help and --version last.
constexpr OptionRow kOptions[] = {
    {.name = "--host",
     .argument = "H",
     .help = "server name or address (default localhost; not for check\nand listen)",
     .takes = kSenders | modeSet({Play, Watch}),
     .read =
         [](std::string_view, std::string_view v, FeedOptions& o) {
             // An empty value, as in "--host=", is refused. Storing it first does no harm, because
             // the throw ends parsing.
             o.host = std::string(v);
             if (o.host.empty())
                 fail("--host needs a name or an address");
         }},
    {.name = "--port",
     .argument = "P",
     .help = "server port (default 1234; not for check and watch)",
     .takes = kSenders | modeSet({Play, Listen}),
     .synopsis = modeSet({Listen}), // its own port, not the server's
     .read = readPort,
     .check = checkPort},
    {.name = "--decimal",
     .argument = "C",
     .help = "decimal symbol for fractions; by default the one the server\n"
             "reads: that of the LC_ALL, LC_NUMERIC or LANG locale (not for\n"
             "play, which writes whole numbers, and watch). check and listen\n"
             "read with it",
     .takes = kSenders | modeSet({Check, Listen}),
     .read = [](std::string_view, std::string_view v,
                FeedOptions& o) { o.decimalSeparator = readDecimalSeparator(v); }},
    {.name = "--clients",
     .argument = "K",
     .takes = modeSet({Bench}),
     .needs = modeSet({Bench}),
     .read = [](std::string_view n, std::string_view v,
                FeedOptions& o) { o.clients = int(readInteger(n, v, 1, 1000)); }},
    {.name = "--lines",
     .argument = "N",
     .takes = modeSet({Bench}),
     .needs = modeSet({Bench}),
     .read = [](std::string_view n, std::string_view v,
                FeedOptions& o) { o.lines = readInteger(n, v, 1, 1'000'000'000'000); }},
    {.name = "--line",
     .argument = "TEXT",
     .takes = modeSet({Bench}),
     .read =
         [](std::string_view, std::string_view v, FeedOptions& o) {
             // A line feed would split the one TEXT into two protocol lines per copy, so it is
             // refused. The stored line excludes its LF, as FeedOptions::line expects.
             o.line = std::string(v);
             if (o.line.find('\n') != std::string::npos)
                 fail("--line must be one line, without a line feed");
         }},
    {.name = "--timeout",
     .argument = "S",
     .takes = modeSet({Bench}),
     .read = [](std::string_view n, std::string_view v,
                FeedOptions& o) { o.timeoutSeconds = readSeconds(n, v, 0.001, 86400, false); }},
    {.name = "--connections",
     .argument = "C",
     .takes = modeSet({Idle}),
     .needs = modeSet({Idle}),
     .read = [](std::string_view n, std::string_view v,
                FeedOptions& o) { o.connections = int(readInteger(n, v, 1, 1'000'000)); }},
    {.name = "--seconds",
     .argument = "S",
     .takes = modeSet({Demo, Idle}),
     .needs = modeSet({Idle}),
     .read = [](std::string_view n, std::string_view v,
                FeedOptions& o) { o.seconds = readSeconds(n, v, 0.001, 86400 * 7, false); }},
    {.name = "--rate",
     .argument = "R",
     .takes = modeSet({Replay}),
     .read = [](std::string_view n, std::string_view v,
                FeedOptions& o) { o.rate = readSeconds(n, v, 0.001, 1e9, true); }},
    {.name = "--send-bad",
     .takes = modeSet({Replay}),
     .read = [](std::string_view, std::string_view, FeedOptions& o) { o.sendBad = true; }},
    {.name = "--player",
     .argument = "1|2",
     .takes = modeSet({Play}),
     .read =
         [](std::string_view, std::string_view v, FeedOptions& o) {
             // Only the exact texts "1" and "2" are accepted; "01", "red" or "blue" are refused.
             if (v != "1" && v != "2")
                 fail("--player wants 1 (red) or 2 (blue), not '" + std::string(v) + "'");
             o.player = v == "1" ? Side::Red : Side::Blue;
         }},
    {.name = "--computer",
     .argument = "red|blue",
     .takes = modeSet({Play}),
     .read =
         [](std::string_view, std::string_view v, FeedOptions& o) {
             // The side names must match exactly in lower case; "Red" is refused.
             if (v != "red" && v != "blue")
                 fail("--computer wants red or blue, not '" + std::string(v) + "'");
             o.computer = v == "red" ? Side::Red : Side::Blue;
         },
     .check = checkComputer},
    {.name = "--level",
     .argument = "L",
     .takes = modeSet({Play}),
     .read =
         [](std::string_view, std::string_view v, FeedOptions& o) {
             // An empty optional from levelNamed means the name was not one of the levels, and the
             // option is refused.
             o.level = levelNamed(v);
             if (!o.level)
                 fail("--level wants easy, normal or hard, not '" + std::string(v) + "'");
         }},
    {.name = "--seed",
     .argument = "N",
     .takes = modeSet({Play}),
     .read = [](std::string_view n, std::string_view v,
                FeedOptions& o) { o.seed = std::uint32_t(readInteger(n, v, 0, 4294967295)); }},
    {.name = "--watch-port",
     .argument = "P",
     .takes = modeSet({Play, Watch}),
     .needs = modeSet({Watch}),
     .read = [](std::string_view n, std::string_view v,
                FeedOptions& o) { o.watchPort = static_cast<std::uint16_t>(readInteger(n, v, 1, 65535)); }},
    {.name = "--mute",
     .takes = modeSet({Play}),
     .read = [](std::string_view, std::string_view, FeedOptions& o) { o.mute = true; }},
    {.name = "--first-to",
     .argument = "N",
     .takes = modeSet({Play, Watch}),
     .read = [](std::string_view n, std::string_view v,
                FeedOptions& o) { o.firstTo = int(readInteger(n, v, 0, 1'000'000)); }},
    {.name = "--no-server",
     .takes = modeSet({Play}),
     .read = [](std::string_view, std::string_view, FeedOptions& o) { o.noServer = true; }},
    {.name = "--print",
     .takes = modeSet({Watch}),
     .read = [](std::string_view, std::string_view, FeedOptions& o) { o.print = true; }},
    {.name = "--fullscreen",
     .takes = modeSet({Watch}),
     .read = [](std::string_view, std::string_view, FeedOptions& o) { o.fullscreen = true; }},
    {.name = "--json",
     .takes = modeSet({Check, Listen}),
     .read = [](std::string_view, std::string_view, FeedOptions& o) { o.json = true; }},
    {.name = "--help", .help = "this text", .answer = Help, .alias = "-h"},
    {.name = "--version", .help = "the program's name and version", .answer = Version},
};

} // namespace

// The rows' order is the order of the mode lines and the common options in --help. The parser's
// lookup stops at the first row whose name matches.
std::span<const OptionRow> optionTable() {
    return kOptions;
}

} // namespace tankduel::cli
