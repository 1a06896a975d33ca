/*
 * Parses the tankduel-feed command line into FeedOptions and provides the usage text, version text
 * and decimal symbol. parseFeedArguments works in three passes: a scan for --help or --version,
 * then a loop over tokens that sets the mode, collects positional words and reads options (each
 * option name noted in `given`), then checks those names against a per-mode allow list along with
 * what each mode requires. Every error goes through fail, which throws UsageError with the message
 * and abandons the parse. The option readers accept only plain numbers in C locale form, and the
 * decimal option only one code point the line grammar leaves free.
 */
#include "src/client/feed_options.h"

#include "src/feed/decimal_separator.h"
#include "src/feed/line_verdict.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <vector>

namespace tankduel {

namespace {

// The text feedUsage returns. Its per-mode option lists describe the same sets kAllowed enforces
// in parseFeedArguments.
constexpr std::string_view kUsage =
    "Usage: tankduel-feed [--host H] [--port P] [--decimal C] MODE [options]\n"
    "Speaks the tankduel line protocol to a running server (default localhost:1234).\n"
    "\n"
    "Modes:\n"
    "  demo [--seconds S]          two simulated players on two connections, about\n"
    "                              60 updates a second each; runs until Ctrl-C\n"
    "                              without --seconds\n"
    "  replay FILE [--rate R] [--send-bad]\n"
    "                              sends the lines of FILE in order, R lines a second\n"
    "                              (default 60; 0: as fast as the server takes them)\n"
    "  bench --clients K --lines N [--line TEXT] [--timeout S]\n"
    "                              K connections each send N copies of TEXT (default\n"
    "                              a red shell that hits: 11290 140;0), end their\n"
    "                              stream and wait until the server closes, which it\n"
    "                              does after handling every line; prints lines,\n"
    "                              seconds and lines per second (gives up after S\n"
    "                              seconds, default 120)\n"
    "  idle --connections C --seconds S\n"
    "                              holds C connections open for S seconds (or until\n"
    "                              the server has closed them all), then closes them\n"
    "  play [--player 1|2] [--watch-port P]\n"
    "                              a duel on the keyboard: a window with the field\n"
    "                              takes the keys and drives the tanks in the\n"
    "                              server's window. Keys count by their place,\n"
    "                              whatever the layout: red the keys in the W A S D\n"
    "                              places (W/S drive, A/D turn) and Space fires;\n"
    "                              blue the arrow keys, Enter fires; the key in N's\n"
    "                              place starts a new round. Both on one keyboard,\n"
    "                              or with --player only red (1) or blue (2), on\n"
    "                              either set of keys. With --watch-port the field\n"
    "                              shows the whole match from the server's watch\n"
    "                              stream on port P, and the score bar the\n"
    "                              server's; with --player too, the other tank\n"
    "                              comes from the stream, so shells score exactly\n"
    "                              and the tank stops at the other (without the\n"
    "                              stream, or while it is away, shells report\n"
    "                              every 30 pixels and may miss). Connects again\n"
    "                              every second while the server is away, saying\n"
    "                              why (also on stderr); ends when the window\n"
    "                              closes\n"
    "  check [FILE]                reads the lines of FILE (standard input without\n"
    "                              it, or with -) exactly as the server would, and\n"
    "                              tells what each does: where a tank or shell goes,\n"
    "                              a hit, an ignored line, or why a line closes the\n"
    "                              connection (and reading stops there); no server\n"
    "                              needed. Exit 1 when a line closes the connection\n"
    "                              or the input ends inside a line\n"
    "  listen [--port P]           a stand-in server without a window, for writing a\n"
    "                              client: listens on port P (default 1234; 0: a\n"
    "                              free one) over IPv4 and IPv6, never sends a byte,\n"
    "                              and tells each line's verdict as check does, and\n"
    "                              how each connection ended; Ctrl-C ends it\n"
    "  watch --watch-port P [--print]\n"
    "                              the match from the watch stream of a server\n"
    "                              started with TANKDUEL_WATCH_PORT=P: a window\n"
    "                              with the field and the server's score bar, for\n"
    "                              a second screen; with --print no window, the\n"
    "                              stream's bytes on standard output as they come\n"
    "                              (the connection's state on stderr). Connects\n"
    "                              again every second while the stream is away;\n"
    "                              Ctrl-C ends it\n"
    "\n"
    "Common options:\n"
    "  --host H      server name or address (default localhost; not for check\n"
    "                and listen)\n"
    "  --port P      server port (default 1234; not for check and watch)\n"
    "  --decimal C   decimal symbol for fractions; by default the one the server\n"
    "                reads: that of the LC_ALL, LC_NUMERIC or LANG locale (not for\n"
    "                play, which writes whole numbers, and watch). check and listen\n"
    "                read with it\n"
    "  --help        this text\n"
    "  --version     the program's name and version\n"
    "\n"
    "replay and bench first check their lines as check does: replay refuses a file\n"
    "with a line that would close the connection (--send-bad sends it all the same,\n"
    "then exits 1), bench refuses a --line that would close it or be ignored.\n"
    "\n"
    "Exit status: 0 done (play: its window closed; watch: its window closed or\n"
    "Ctrl-C), 1 connection or server failure, or a line that closes the\n"
    "connection, 2 bad arguments.\n";

struct ModeName {
    std::string_view word;
    FeedMode mode;
};
// The first word that is not an option is looked up here. The words are distinct, so at most one
// entry matches.
constexpr ModeName kModes[] = {
    {"demo", FeedMode::Demo}, {"replay", FeedMode::Replay}, {"bench", FeedMode::Bench},   {"idle", FeedMode::Idle},
    {"play", FeedMode::Play}, {"check", FeedMode::Check},   {"listen", FeedMode::Listen}, {"watch", FeedMode::Watch},
};
// Names the same words as kModes, for the error messages about a missing or unknown mode.
constexpr std::string_view kModeWords = "demo, replay, bench, idle, play, check, listen or watch";

[[noreturn]] void fail(const std::string& message) {
    throw UsageError(message);
}

// from_chars rejects a leading plus sign or space, and the end check rejects trailing text: for
// "12x" the parse stops at 'x' and the whole-number message is shown. A number beyond int64 gives
// result_out_of_range and the same message. Only then is the range tested.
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

// to_chars without a format gives the shortest text that reads back exactly, so the range messages
// show 0.001, 604800 or 1e+09 rather than a fixed number of digits.
std::string shortest(double value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Options take plain decimal numbers with a full stop, whatever the locale:
// they are command-line syntax, not protocol text.
double readSeconds(std::string_view option, std::string_view text, double least, double most, bool zeroAllowed) {
    double value = 0;
    // from_chars accepts forms such as 1e3 and also inf and nan, so the isfinite check is what
    // turns the last two away with the "wants a number" message.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        fail(std::string(option) + " wants a number, not '" + std::string(text) + "'");
    // With zeroAllowed, 0 passes although it lies below least; for --rate it means sending as fast
    // as the server takes lines.
    if (!(zeroAllowed && value == 0) && (value < least || value > most))
        fail(std::string(option) + " must lie between " + shortest(least) + " and " + shortest(most) + ", not " +
             std::string(text));
    return value;
}

// One character in UTF-8 (within U+0000-U+FFFF) that can stand in a number
// text as its decimal separator; not one the line grammar already uses
// (digits, signs, space, semicolon, e, E, CR, LF), which would be read as that.
char16_t readDecimalSeparator(std::string_view text) {
    // Digits, signs, space, semicolon, e, E, CR and LF all have a meaning in a line already, so a
    // separator from this set would be read as that part instead.
    constexpr std::u32string_view kTaken = U"0123456789+- ;eE\r\n";
    const std::optional<char32_t> c = decodeOneCharacter(text);
    // Anything that is not one decoded code point is refused, and so is a code point above U+FFFF,
    // which would not fit in a char16_t.
    if (!c || *c > 0xFFFF || kTaken.find(*c) != std::u32string_view::npos)
        fail("--decimal wants one character that is not a digit, sign, space, semicolon or e/E, not '" +
             std::string(text) + "'");
    return static_cast<char16_t>(*c);
}

} // namespace

std::string_view feedUsage() {
    return kUsage;
}

std::string_view feedVersion() {
    return TANKDUEL_VERSION;
}

char16_t feedDecimalSeparator(const FeedOptions& options) {
    // Without --decimal this is the symbol userDecimalSeparator gives, which the usage text
    // describes as the one the server reads from the locale.
    return options.decimalSeparator ? *options.decimalSeparator : userDecimalSeparator();
}

std::string feedDecimalSymbolText(const FeedOptions& options) {
    // The describing text is tagged as coming from the option. Otherwise it is built from what
    // readUserDecimalSeparator reports.
    if (options.decimalSeparator)
        return decimalSymbolText(*options.decimalSeparator, SeparatorSource::Option);
    return decimalSymbolText(readUserDecimalSeparator());
}

FeedOptions parseFeedArguments(std::span<const std::string> args) {
    FeedOptions options;
    std::optional<FeedMode> mode;
    std::vector<std::string_view> positional;
    bool seenClients = false, seenLines = false, seenConnections = false;
    std::vector<std::string> given; // mode options, checked against the mode at the end

    // Help or the version, whichever comes first, wins over everything else
    // on the line, mistakes included.
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h")
            return options;
        if (arg == "--version") {
            options.mode = FeedMode::Version;
            return options;
        }
    }

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // A lone "-" counts as a word, so check can take it as FILE for standard input. As the
        // first word, though, it is tried as a mode and rejected.
        if (!arg.starts_with("-") || arg == "-") {
            if (!mode) {
                for (const ModeName& m : kModes)
                    if (arg == m.word)
                        mode = m.mode;
                if (!mode)
                    fail("unknown mode '" + std::string(arg) + "' (want " + std::string(kModeWords) + ")");
            } else {
                // Words after the mode are kept for the mode-specific checks below, and any left
                // over at the end is an error.
                positional.push_back(arg);
            }
            continue;
        }

        // --name value or --name=value
        std::string_view name = arg, value;
        bool inlineValue = false;
        // The split is at the first '=', so "--line==x" gives the name --line and the value "=x".
        if (auto equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            inlineValue = true;
        }
        // These two are flags: "--print=yes" is refused, and repeating one only sets it again.
        if (name == "--send-bad" || name == "--print") {
            if (inlineValue)
                fail(std::string(name) + " takes no value");
            (name == "--print" ? options.print : options.sendBad) = true;
            given.emplace_back(name);
            continue;
        }
        // A separate value is the next argument, whatever it looks like, so "--host --port" takes
        // "--port" as the host name. The index moves past the consumed value.
        auto takeValue = [&]() -> std::string_view {
            if (inlineValue)
                return value;
            if (i + 1 >= args.size())
                fail(std::string(name) + " needs a value");
            return args[++i];
        };

        if (name == "--host") {
            options.host = std::string(takeValue());
            if (options.host.empty())
                fail("--host needs a name or an address");
            given.emplace_back(name);
        } else if (name == "--port") {
            const std::string_view text = takeValue();
            // Any int64 is accepted first, so text that is not a number and a number out of range
            // get different messages. Zero is kept here and refused further down unless the mode
            // is listen.
            const std::int64_t port = readInteger(name, text, std::numeric_limits<std::int64_t>::min(),
                                                  std::numeric_limits<std::int64_t>::max());
            if (port < 0 || port > 65535)
                fail("--port must lie between 1 and 65535 (listen: 0 for a free port), not " + std::string(text));
            options.port = static_cast<std::uint16_t>(port);
            given.emplace_back(name);
        } else if (name == "--decimal") {
            options.decimalSeparator = readDecimalSeparator(takeValue());
            given.emplace_back(name);
        } else if (name == "--seconds") {
            // Between 0.001 s and 604800 s, one week; zero is not allowed.
            options.seconds = readSeconds(name, takeValue(), 0.001, 86400 * 7, false);
            given.emplace_back(name);
        } else if (name == "--rate") {
            options.rate = readSeconds(name, takeValue(), 0.001, 1e9, true);
            given.emplace_back(name);
        } else if (name == "--clients") {
            options.clients = static_cast<int>(readInteger(name, takeValue(), 1, 1000));
            seenClients = true;
            given.emplace_back(name);
        } else if (name == "--lines") {
            // Up to 10^12 lines, which is why the count is read as int64 and not narrowed to int.
            options.lines = readInteger(name, takeValue(), 1, 1'000'000'000'000);
            seenLines = true;
            given.emplace_back(name);
        } else if (name == "--line") {
            options.line = std::string(takeValue());
            // Only a line feed is refused. A line cannot carry one, since it would end the line
            // early.
            if (options.line.find('\n') != std::string::npos)
                fail("--line must be one line, without a line feed");
            given.emplace_back(name);
        } else if (name == "--timeout") {
            options.timeoutSeconds = readSeconds(name, takeValue(), 0.001, 86400, false);
            given.emplace_back(name);
        } else if (name == "--connections") {
            options.connections = static_cast<int>(readInteger(name, takeValue(), 1, 1'000'000));
            seenConnections = true;
            given.emplace_back(name);
        } else if (name == "--player") {
            std::string_view side = takeValue();
            if (side != "1" && side != "2")
                fail("--player wants 1 (red) or 2 (blue), not '" + std::string(side) + "'");
            options.player = side == "1" ? Side::Red : Side::Blue;
            given.emplace_back(name);
        } else if (name == "--watch-port") {
            // Zero is outside this range, so a watch port of 0 still means none was given; watch
            // checks for that below.
            options.watchPort = static_cast<std::uint16_t>(readInteger(name, takeValue(), 1, 65535));
            given.emplace_back(name);
        } else {
            fail("unknown option '" + std::string(name) + "'");
        }
    }

    // Reached only when every token was read without error but no mode word appeared.
    if (!mode)
        fail("no mode given (want " + std::string(kModeWords) + ")");
    options.mode = *mode;

    struct Allowed {
        FeedMode mode;
        const char* word;
        std::initializer_list<std::string_view> options;
    };
    // The common options where they mean something: play writes whole
    // numbers only, check connects nowhere, listen listens on every address.
    static const Allowed kAllowed[] = {
        {FeedMode::Demo, "demo", {"--host", "--port", "--decimal", "--seconds"}},
        {FeedMode::Replay, "replay", {"--host", "--port", "--decimal", "--rate", "--send-bad"}},
        {FeedMode::Bench, "bench", {"--host", "--port", "--decimal", "--clients", "--lines", "--line", "--timeout"}},
        {FeedMode::Idle, "idle", {"--host", "--port", "--decimal", "--connections", "--seconds"}},
        {FeedMode::Play, "play", {"--host", "--port", "--player", "--watch-port"}},
        {FeedMode::Check, "check", {"--decimal"}},
        {FeedMode::Listen, "listen", {"--port", "--decimal"}},
        {FeedMode::Watch, "watch", {"--host", "--watch-port", "--print"}},
    };
    for (const Allowed& allowed : kAllowed) {
        if (allowed.mode != options.mode)
            continue;
        for (const std::string& option : given) {
            bool ok = false;
            for (std::string_view o : allowed.options)
                ok |= o == option;
            // Options are checked in the order they were given, so the first one that does not fit
            // is the one reported.
            if (!ok)
                fail(option + " does not apply to " + allowed.word);
        }
    }

    // This runs after the allow-list check, so "check --port 0" is reported as not applying to
    // check, not as a bad port.
    if (options.port == 0 && options.mode != FeedMode::Listen)
        fail("--port must lie between 1 and 65535, not 0 (a free port is for listen only)");
    switch (options.mode) {
    case FeedMode::Replay:
        if (positional.empty())
            fail("replay needs a FILE");
        // The first word after the mode is the file; a second one is left in positional and
        // rejected below.
        options.file = std::string(positional[0]);
        positional.erase(positional.begin());
        break;
    case FeedMode::Check:
        if (!positional.empty()) {
            options.file = std::string(positional[0]);
            positional.erase(positional.begin());
        }
        break;
    case FeedMode::Bench:
        if (!seenClients || !seenLines)
            fail("bench needs --clients K and --lines N");
        break;
    case FeedMode::Idle:
        // idle has no default for either number, so both must be given.
        if (!seenConnections || !options.seconds)
            fail("idle needs --connections C and --seconds S");
        break;
    case FeedMode::Watch:
        // A watch port of 0 means --watch-port was never given.
        if (options.watchPort == 0)
            fail("watch needs --watch-port P (the server's TANKDUEL_WATCH_PORT)");
        break;
    default:
        break;
    }
    // Catches words no mode takes, for example any word after demo, or a second FILE after check.
    if (!positional.empty())
        fail("unexpected argument '" + std::string(positional[0]) + "'");
    return options;
}

} // namespace tankduel
